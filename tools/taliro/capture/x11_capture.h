#pragma once
// The X backend of the capture: one area of an X display grabbed as B,G,R,X pixels, by MIT-SHM or by
// copy. The X11 code lives behind this header: nothing else in the tool includes Xlib.
#include <cstdint>
#include <memory>

#include "platform/result.h"
#include "taliro/capture/capture_source.h"
#include "taliro/capture/capture_target.h"

namespace taliro::tools::capture {

enum class GrabMethod { sharedMemory, copy };  // MIT-SHM, or pixels sent over the connection

struct CaptureSettings {
  bool allowSharedMemory = true;   // off: always the plain copy, as over a remote connection
  bool allowDamageReports = true;  // off: every grab may have changed anywhere
};

class X11Grabber;

class X11Capture final : public CaptureSource {
 public:
  // Connects to the display and checks the target: a region inside the screen, a window that exists,
  // a 24- or 32-bit TrueColor screen, an area of at least 10x10 pixels.
  static Result<X11Capture> open(const CaptureTarget& target, CaptureSettings settings = {});
  X11Capture(X11Capture&&) noexcept;
  X11Capture& operator=(X11Capture&&) noexcept;
  ~X11Capture() override;

  std::int32_t width() const override;
  std::int32_t height() const override;
  GrabMethod method() const;

  // One frame, now. A window target follows its window; once the window is gone the status says so and
  // the frame is left as it was. An error when the X server is lost.
  Result<GrabStatus> grab(GrabbedFrame& frame) override;

 private:
  explicit X11Capture(std::unique_ptr<X11Grabber> grabber);
  std::unique_ptr<X11Grabber> grabber_;
};

}  // namespace taliro::tools::capture
