#pragma once
// Where pack's frames come from: frame files or the demo animation (frame_sequence.h), or the frames of
// a video (video_frames.h). Frames are read in index order, on the encoder's threads: files several at
// once, a video one after the other.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/encoding/frame_view.h"
#include "taliro/pack/pack.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

struct SuppliedFrame {
  RgbImage image;
  core::PointerPosition pointer;
};

class FrameSupply {
 public:
  virtual ~FrameSupply() = default;

  // How many frames there will be, for progress: exact for files, from the stated length for a video.
  virtual std::optional<std::size_t> expectedCount() const = 0;
  // Whether reads of different frames may run at the same time.
  virtual bool readsInParallel() const = 0;
  // Whether some frames come out of a lossy codec, whose noise is no change.
  virtual bool lossy() const = 0;
  // Frame index (from 0), or nullopt after the last one. Errors name the frame.
  virtual Result<std::optional<SuppliedFrame>> read(std::size_t index) = 0;
  // For errors that come later: "frame5.png", "talk.mp4, frame 12".
  virtual std::string name(std::size_t index) const = 0;
  // The rate the frames were taken at, when the supply fixes it (a video's).
  virtual std::optional<int> framesPerSecond() const { return std::nullopt; }
};

// A single input that is a file but not a PNG or JPEG picture is read as a video. Inputs given through
// a pipe (the pointer list) are waited for until stopRequested() says so.
Result<std::unique_ptr<FrameSupply>> openFrameSupply(const PackOptions& options,
                                                     const std::function<bool()>& stopRequested);

}  // namespace taliro::tools
