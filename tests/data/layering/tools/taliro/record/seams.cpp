// A tool file outside the capture and the video folders that includes Xlib and FFmpeg: the layering check
// must reject both.
#include <X11/Xlib.h>
#include <libavcodec/avcodec.h>
