#include "taliro/video/frame_sampler.h"

#include <algorithm>

namespace taliro::tools::video {
namespace {

// Video timestamps are rounded to their time base and jitter: a frame that starts up to a quarter of
// a slot after the slot's start still counts as on screen at that start.
constexpr std::int64_t lateness = microsecondsPerSecond / 4;

// a / b rounded up; b > 0.
std::int64_t quotientRoundedUp(std::int64_t a, std::int64_t b) {
  return a >= 0 ? (a + b - 1) / b : -(-a / b);
}

}  // namespace

FrameSampler::FrameSampler(std::int32_t framesPerSecond, std::int64_t fromMicros,
                           std::optional<std::int64_t> toMicros)
    : framesPerSecond_(framesPerSecond), from_(fromMicros) {
  if (toMicros) toSlot_ = std::max<std::int64_t>(0, slotOf(*toMicros));
}

std::int64_t FrameSampler::slotOf(std::int64_t micros) const {
  return quotientRoundedUp((micros - from_) * framesPerSecond_ - lateness, microsecondsPerSecond);
}

FrameSampler::Step FrameSampler::frameStarts(std::int64_t startMicros) {
  if (done_) return {.done = true};
  const std::int64_t slot = slotOf(startMicros);
  if (toSlot_ && slot >= *toSlot_) {
    done_ = true;
    const std::int64_t copies = heldSlot_ ? std::max<std::int64_t>(0, *toSlot_ - nextSlot_) : 0;
    nextSlot_ += copies;
    return {.heldCopies = copies, .done = true};
  }
  if (!heldSlot_ || slot <= nextSlot_) {
    heldSlot_ = slot;
    return {.take = true};
  }
  const std::int64_t copies = slot - nextSlot_;
  nextSlot_ = slot;
  heldSlot_ = slot;
  return {.heldCopies = copies, .take = true};
}

std::int64_t FrameSampler::end(std::int64_t streamEndMicros) {
  if (done_ || !heldSlot_) return 0;
  done_ = true;
  std::int64_t endSlot = slotOf(streamEndMicros);
  if (toSlot_) endSlot = std::min(endSlot, *toSlot_);
  std::int64_t copies = endSlot - nextSlot_;
  // A range that holds only one short frame still shows it.
  if (copies <= 0) copies = nextSlot_ == 0 && *heldSlot_ >= 0 && (!toSlot_ || *toSlot_ > 0) ? 1 : 0;
  nextSlot_ += copies;
  return copies;
}

std::int64_t FrameSampler::slotsUntil(std::int64_t micros) const {
  const std::int64_t slots = std::max<std::int64_t>(0, slotOf(micros));
  return toSlot_ ? std::min(slots, *toSlot_) : slots;
}

}  // namespace taliro::tools::video
