// The capture may include Xlib.
#include <X11/Xlib.h>
