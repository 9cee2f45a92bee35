#pragma once
// The frames of a video for pack: decoded in order, taken at a constant rate in the range asked for,
// scaled, each with the pointer position given (a video holds none).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/pack/frame_supply.h"
#include "taliro/video/sampled_video.h"
#include "taliro/video/video_reader.h"

namespace taliro::tools {

// What a video is packed at when --fps does not say: its own rate, at most this.
inline constexpr int maxDefaultVideoFramesPerSecond = 30;

class VideoFrames final : public FrameSupply {
 public:
  // Errors name the file. A pipe's pointer list is waited for until stopRequested() says so.
  static Result<std::unique_ptr<VideoFrames>> open(const PackOptions& options,
                                                   const std::function<bool()>& stopRequested);

  std::optional<std::size_t> expectedCount() const override;
  bool readsInParallel() const override { return false; }
  bool lossy() const override { return true; }
  Result<std::optional<SuppliedFrame>> read(std::size_t index) override;
  std::string name(std::size_t index) const override;
  std::optional<int> framesPerSecond() const override { return sampling_.framesPerSecond; }

 private:
  VideoFrames(std::string path, std::unique_ptr<video::VideoReader> reader, const video::Sampling& sampling,
              std::vector<core::PointerPosition> pointers, std::optional<std::string> pointersPath);
  core::PointerPosition pointer(std::size_t index) const;

  std::string path_;
  std::unique_ptr<video::VideoReader> reader_;
  video::Sampling sampling_;
  video::SampledVideo sampled_;
  std::vector<core::PointerPosition> pointers_;  // one per frame, or one for all
  std::optional<std::string> pointersPath_;
};

}  // namespace taliro::tools
