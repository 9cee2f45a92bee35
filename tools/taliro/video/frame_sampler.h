#pragma once
// Frames at a constant rate from frames that come at their own times: a recording at another rate, or
// a video whose frames may come at any time. Output slot k starts at from + k / rate and shows the
// latest frame that has started by then (a quarter of a slot late still counts). A frame that no slot
// start catches is dropped; one that several catch is repeated. The first frame also covers any slots
// before it.
//
// The caller holds one frame. For every frame that comes it asks frameStarts(), writes the held frame
// heldCopies times, and then (take) holds the new one; at the end of the frames, end() says how many
// times the held frame goes out last.
#include <cstdint>
#include <optional>

namespace taliro::tools::video {

inline constexpr std::int64_t microsecondsPerSecond = 1'000'000;

class FrameSampler {
 public:
  // to, when given, is the end of the range: slots from there on are not written.
  FrameSampler(std::int32_t framesPerSecond, std::int64_t fromMicros, std::optional<std::int64_t> toMicros);

  struct Step {
    std::int64_t heldCopies = 0;
    bool take = false;
    bool done = false;  // the range is over: nothing more is wanted
  };
  Step frameStarts(std::int64_t startMicros);

  // The frames ended at streamEndMicros (the last one's start plus its duration).
  std::int64_t end(std::int64_t streamEndMicros);

  // The number of slots from `from` up to the given time (or `to`, if earlier), for progress.
  std::int64_t slotsUntil(std::int64_t micros) const;

 private:
  std::int64_t slotOf(std::int64_t micros) const;

  std::int32_t framesPerSecond_;
  std::int64_t from_;
  std::optional<std::int64_t> toSlot_;
  std::int64_t nextSlot_ = 0;  // the first slot not yet written; the held frame's if it is in range
  std::optional<std::int64_t> heldSlot_;
  bool done_ = false;
};

}  // namespace taliro::tools::video
