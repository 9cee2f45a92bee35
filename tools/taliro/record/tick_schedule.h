#pragma once
// When the frames of a recording are due: tick n at start + n / rate seconds on the monotonic clock.
// A frame that takes longer than a tick to make lets the following ticks pass; they are stored as
// frames without tiles, so that playback at the recording's rate keeps real time.
#include <chrono>
#include <cstdint>

namespace taliro::tools {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  TickSchedule(Clock::time_point start, int framesPerSecond) : start_(start), rate_(framesPerSecond) {}

  Clock::time_point timeOf(std::int64_t tick) const;
  // The last tick whose time has come by `now` (-1 before the start).
  std::int64_t tickAt(Clock::time_point now) const;

  struct Next {
    std::int64_t tick = 0;    // the tick to grab a frame for, at timeOf(tick) or at once when it is late
    std::int64_t missed = 0;  // ticks before it that passed while the last frame was made
  };
  // The next tick after `last` (-1 before the first frame), given the time now.
  Next next(std::int64_t last, Clock::time_point now) const;

 private:
  Clock::time_point start_;
  std::int64_t rate_;
};

}  // namespace taliro::tools
