#pragma once
// The screen as the recorder sees it, whichever way it is reached: frames of B,G,R,X pixels, the
// pointer position relative to the frame's top left (outside the frame it is kept as it is, negative or
// beyond the frame), and where the picture changed when the source can say. Each backend (the X
// server, the desktop's screencast portal) sits behind this one interface.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/encoding/frame_view.h"
#include "taliro/rgb_image.h"

namespace taliro::tools::capture {

struct GrabbedFrame {
  FrameView pixels;  // valid until the next grab
  core::PointerPosition pointer;
  // Where the pixels may differ from the last grab's, as the source reports what was drawn; nullopt
  // when they may differ anywhere (the first grab, a window that moved, a source without the reports).
  std::optional<std::vector<PixelRect>> changedAreas;  // from the frame's top left
};

// windowClosed: the recorded window (or stream) ended; the frame is left as it was.
enum class GrabStatus { grabbed, windowClosed };

class CaptureSource {
 public:
  virtual ~CaptureSource() = default;

  virtual std::int32_t width() const = 0;
  virtual std::int32_t height() const = 0;

  // The newest frame, now. An error when the source is lost (the X server, the screencast session).
  virtual Result<GrabStatus> grab(GrabbedFrame& frame) = 0;
};

}  // namespace taliro::tools::capture
