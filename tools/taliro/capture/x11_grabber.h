#pragma once
// The grabber behind X11Capture: the area on the screen (following a window target, keeping the
// size it had at the start), its pixels by MIT-SHM or by copy, the pointer, and what the server says
// was drawn since the last grab. Only the capture folder includes this header.
#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/capture/x11_capture.h"
#include "taliro/capture/x11_damage.h"
#include "taliro/capture/x11_display.h"
#include "taliro/capture/x11_shared_image.h"

namespace taliro::tools::capture {

class X11Grabber {
 public:
  static Result<std::unique_ptr<X11Grabber>> open(const CaptureTarget& target, CaptureSettings settings);

  std::int32_t width() const { return area_.width; }
  std::int32_t height() const { return area_.height; }
  GrabMethod method() const { return shared_ ? GrabMethod::sharedMemory : GrabMethod::copy; }

  Result<GrabStatus> grab(GrabbedFrame& frame);

 private:
  X11Grabber(std::unique_ptr<X11Display> display, ScreenRect area, std::optional<Window> window)
      : display_(std::move(display)), area_(area), window_(window) {}

  static Result<ScreenRect> areaOf(X11Display& display, const CaptureTarget& target);
  bool readEvents();
  bool followWindow();
  std::optional<std::vector<PixelRect>> changedAreas(
      const std::optional<std::vector<ScreenRect>>& drawn) const;
  std::optional<Error> grabShared(FrameView& view);
  std::optional<Error> grabByCopy(FrameView& view);
  FrameView ownPixels() const;
  Error lostOrRefused() const;

  std::unique_ptr<X11Display> display_;
  std::unique_ptr<X11SharedImage> shared_;
  std::unique_ptr<X11Damage> damage_;
  ScreenRect area_;
  std::optional<ScreenRect> lastArea_;  // where the last grab was taken
  std::optional<Window> window_;
  std::vector<std::uint8_t> pixels_;  // B,G,R,X rows, where the server's cannot be used as they are
  core::PointerPosition pointer_;
};

}  // namespace taliro::tools::capture
