// A core file that includes the toolkit, which only the platform may: the layering check must reject it.
#include <FL/Fl.H>

#include "graphics/picture.h"
