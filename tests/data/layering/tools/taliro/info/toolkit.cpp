// A tool file outside the viewer's window that includes the toolkit: the layering check must reject it.
#include <FL/Fl.H>
