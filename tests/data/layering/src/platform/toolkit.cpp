// The platform may include the toolkit.
#include <FL/Fl.H>
