// The viewer's window may include the toolkit.
#include <FL/Fl.H>
