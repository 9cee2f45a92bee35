// The video folder may include FFmpeg.
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
