#include <FL/Fl.H>
#include <FL/x.H>

#include <cmath>

#include "platform/toolkit.h"

namespace taliro::platform {

bool openDisplay() {
  // The toolkit would end the process itself when it finds no display; it gets one opened here instead.
  static const bool opened = [] {
    if (fl_display != nullptr) return true;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    fl_open_display(display);
    return true;
  }();
  return opened;
}

Rectangle primaryScreen() {
  int x = 0, y = 0, width = 0, height = 0;
  Fl::screen_xywh(x, y, width, height, 0);
  return {x, y, width, height};
}

int screenDotsPerInch() {
  constexpr int usualDotsPerInch = 96;
  // The toolkit would open the display itself to answer, and end the process where there is none.
  if (!openDisplay()) return usualDotsPerInch;
  float horizontal = 0, vertical = 0;
  Fl::screen_dpi(horizontal, vertical, 0);
  return vertical > 1 ? static_cast<int>(std::lround(vertical)) : usualDotsPerInch;
}

std::pair<int, int> pointerScreenPosition() {
  int x = 0, y = 0;
  Fl::get_mouse(x, y);
  return {x, y};
}

}  // namespace taliro::platform
