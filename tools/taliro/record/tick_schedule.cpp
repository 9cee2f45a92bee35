#include "taliro/record/tick_schedule.h"

namespace taliro::tools {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;

}  // namespace

// Whole seconds and the rest apart, so that no product overflows however long the recording runs.
TickSchedule::Clock::time_point TickSchedule::timeOf(std::int64_t tick) const {
  const std::int64_t nanoseconds =
      tick / rate_ * nanosecondsPerSecond + tick % rate_ * nanosecondsPerSecond / rate_;
  return start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

std::int64_t TickSchedule::tickAt(Clock::time_point now) const {
  if (now < start_) return -1;
  const std::int64_t nanoseconds = std::chrono::nanoseconds(now - start_).count();
  const std::int64_t tick = nanoseconds / nanosecondsPerSecond * rate_ +
                            nanoseconds % nanosecondsPerSecond * rate_ / nanosecondsPerSecond;
  // timeOf truncates too, so the next tick may already have come.
  return timeOf(tick + 1) <= now ? tick + 1 : tick;
}

TickSchedule::Next TickSchedule::next(std::int64_t last, Clock::time_point now) const {
  const std::int64_t due = last + 1;
  const std::int64_t current = tickAt(now);
  if (current <= due) return {due, 0};
  return {current, current - due};
}

}  // namespace taliro::tools
