/*
 * Pulls frames from the reader and lets the sampler decide how often each is shown. The start of a
 * new frame settles how many more copies the held one gets; only then may the new frame take its
 * place.
 */
#include "taliro/video/sampled_video.h"

#include <algorithm>

namespace taliro::tools::video {

SampledVideo::SampledVideo(VideoReader& reader, const Sampling& sampling)
    : reader_(reader),
      sampling_(sampling),
      sampler_(sampling.framesPerSecond, sampling.fromMicros, sampling.toMicros) {}

Result<const RgbImage*> SampledVideo::next() {
  for (;;) {
    if (pendingCopies_ > 0) {
      --pendingCopies_;
      if (!converted_) {
        if (auto error = reader_.convertHeld(picture_, sampling_.width, sampling_.height)) return *error;
        converted_ = true;
      }
      return &picture_;
    }
    // Reached once the old frame's copies are all out, since holding replaces that frame. It must
    // also come before decodeNext, which drops the frame decoded last.
    if (takePending_) {
      reader_.holdLast();
      converted_ = false;
      takePending_ = false;
    }
    if (ended_) return static_cast<const RgbImage*>(nullptr);
    auto time = reader_.decodeNext();
    if (!time) return time.error();
    if (!*time) {
      pendingCopies_ = sampler_.end(framesEnd_);
      ended_ = true;
      continue;
    }
    framesEnd_ = std::max(framesEnd_, (*time)->startMicros + (*time)->durationMicros);
    const FrameSampler::Step step = sampler_.frameStarts((*time)->startMicros);
    pendingCopies_ = step.heldCopies;
    takePending_ = step.take;
    ended_ = step.done;
  }
}

std::int64_t SampledVideo::expectedCount() const {
  const std::int64_t duration = reader_.info().durationMicros;
  return duration > 0 ? sampler_.slotsUntil(duration) : 0;
}

}  // namespace taliro::tools::video
