#pragma once
// Where the screen was drawn on since the last look, as the X server reports it (XDamage): the recorder
// compares only those parts of a frame with the frame before. Only the capture folder includes this.
#include <X11/extensions/Xdamage.h>

#include <memory>
#include <optional>
#include <vector>

#include "taliro/capture/x11_display.h"

namespace taliro::tools::capture {

class X11Damage {
 public:
  // nullptr when the server offers no damage reports.
  static std::unique_ptr<X11Damage> create(X11Display& display);
  ~X11Damage();
  X11Damage(const X11Damage&) = delete;
  X11Damage& operator=(const X11Damage&) = delete;

  // The rectangles drawn on since the last call, in screen coordinates, and the record cleared: what is
  // drawn from now on comes with the next call. nullopt when the server did not answer.
  std::optional<std::vector<ScreenRect>> take();

 private:
  X11Damage(X11Display& display, Damage damage, XserverRegion region)
      : display_(display), damage_(damage), region_(region) {}

  X11Display& display_;
  Damage damage_;
  XserverRegion region_;
};

}  // namespace taliro::tools::capture
