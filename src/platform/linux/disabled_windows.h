#pragma once
// Windows the runtime disables while a modal window is shown. A disabled window gets no pointer button,
// wheel, key or close event; trying to use one raises the windows that are still enabled, so the modal
// window stays above it.
#include <FL/Fl_Window.H>

namespace taliro::platform {

void setWindowEnabled(Fl_Window& window, bool enabled);
bool windowEnabled(const Fl_Window& window);

}  // namespace taliro::platform
