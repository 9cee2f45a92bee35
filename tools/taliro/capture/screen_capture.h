#pragma once
// The screen as the recorder sees it: one area of an X display grabbed as B,G,R,X pixels, with the
// pointer position relative to the area's top left (outside the area it is kept as it is, negative or
// beyond the frame). The X11 code lives behind this header: nothing else in the tool includes Xlib.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/capture/capture_target.h"
#include "taliro/encoding/frame_view.h"

namespace taliro::tools::capture {

enum class GrabMethod { sharedMemory, copy };  // MIT-SHM, or pixels sent over the connection

struct CaptureSettings {
  bool allowSharedMemory = true;   // off: always the plain copy, as over a remote connection
  bool allowDamageReports = true;  // off: every grab may have changed anywhere
};

struct GrabbedFrame {
  FrameView pixels;  // valid until the next grab
  core::PointerPosition pointer;
  // Where the pixels may differ from the last grab's, as the X server reports what was drawn; nullopt
  // when they may differ anywhere (the first grab, a window that moved, a server without the reports).
  std::optional<std::vector<PixelRect>> changedAreas;  // from the frame's top left
};

enum class GrabStatus { grabbed, windowClosed };

class X11Grabber;

class ScreenCapture {
 public:
  // Connects to the display and checks the target: a region inside the screen, a window that exists,
  // a 24- or 32-bit TrueColor screen, an area of at least 10x10 pixels.
  static Result<ScreenCapture> open(const CaptureTarget& target, CaptureSettings settings = {});
  ScreenCapture(ScreenCapture&&) noexcept;
  ScreenCapture& operator=(ScreenCapture&&) noexcept;
  ~ScreenCapture();

  std::int32_t width() const;
  std::int32_t height() const;
  GrabMethod method() const;

  // One frame, now. A window target follows its window; once the window is gone the status says so and
  // the frame is left as it was. An error when the X server is lost.
  Result<GrabStatus> grab(GrabbedFrame& frame);

 private:
  explicit ScreenCapture(std::unique_ptr<X11Grabber> grabber);
  std::unique_ptr<X11Grabber> grabber_;
};

}  // namespace taliro::tools::capture
