#pragma once
// A video's frames at a constant rate, in a time range, as RGB pictures of a chosen size: what `pack`
// stores of a video.
#include <cstdint>
#include <optional>

#include "platform/result.h"
#include "taliro/rgb_image.h"
#include "taliro/video/frame_sampler.h"
#include "taliro/video/video_reader.h"

namespace taliro::tools::video {

struct Sampling {
  std::int32_t framesPerSecond = 0;
  std::int64_t fromMicros = 0;
  std::optional<std::int64_t> toMicros;  // nullopt: to the end
  std::int32_t width = 0;                // of the pictures
  std::int32_t height = 0;
};

class SampledVideo {
 public:
  SampledVideo(VideoReader& reader, const Sampling& sampling);

  // The picture of the next slot (a repeated slot gives the same picture again); nullptr after the last.
  // It stays valid until the next call.
  Result<const RgbImage*> next();

  // How many pictures the range holds, from the stream's stated duration; 0 when it states none.
  std::int64_t expectedCount() const;

 private:
  VideoReader& reader_;
  Sampling sampling_;
  FrameSampler sampler_;
  RgbImage picture_;
  bool converted_ = false;  // picture_ shows the held frame
  std::int64_t pendingCopies_ = 0;
  bool takePending_ = false;
  bool ended_ = false;
  std::int64_t framesEnd_ = 0;  // the latest end of a decoded frame
};

}  // namespace taliro::tools::video
