#include "taliro/record/tick_schedule.h"

#include <gtest/gtest.h>

namespace taliro::tools {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using Clock = TickSchedule::Clock;

const Clock::time_point start{std::chrono::seconds(1000)};

TEST(TickSchedule, PlacesTicksAtTheRateWithoutDrift) {
  const TickSchedule tenPerSecond(start, 10);
  EXPECT_EQ(tenPerSecond.timeOf(0), start);
  EXPECT_EQ(tenPerSecond.timeOf(1), start + milliseconds(100));
  EXPECT_EQ(tenPerSecond.timeOf(36'000), start + std::chrono::hours(1));
  // A rate that does not divide a second: tick 3 of 3 per second is exactly one second in.
  const TickSchedule threePerSecond(start, 3);
  EXPECT_EQ(threePerSecond.timeOf(3), start + std::chrono::seconds(1));
  EXPECT_EQ(threePerSecond.timeOf(1), start + nanoseconds(333'333'333));
  // Years of ticks at 60 per second do not overflow.
  const TickSchedule sixtyPerSecond(start, 60);
  EXPECT_EQ(sixtyPerSecond.timeOf(60LL * 3600 * 24 * 365 * 100), start + std::chrono::hours(24 * 365 * 100));
}

TEST(TickSchedule, FindsTheTickWhoseTimeHasCome) {
  const TickSchedule threePerSecond(start, 3);
  EXPECT_EQ(threePerSecond.tickAt(start - nanoseconds(1)), -1);
  for (std::int64_t tick : {0, 1, 2, 3, 4, 299}) {
    EXPECT_EQ(threePerSecond.tickAt(threePerSecond.timeOf(tick)), tick);
    EXPECT_EQ(threePerSecond.tickAt(threePerSecond.timeOf(tick) - nanoseconds(1)), tick - 1);
  }
}

TEST(TickSchedule, TicksThatPassedWhileAFrameWasMadeAreCountedAsMissed) {
  const TickSchedule schedule(start, 10);
  const struct {
    std::int64_t last;
    Clock::time_point now;
    std::int64_t tick;
    std::int64_t missed;
  } rows[] = {
      {-1, start, 0, 0},                        // the first frame, at once
      {0, start + milliseconds(30), 1, 0},      // in time: wait for tick 1
      {0, start + milliseconds(100), 1, 0},     // exactly on time
      {0, start + milliseconds(150), 1, 0},     // tick 1 is late, but none passed unused
      {0, start + milliseconds(230), 2, 1},     // tick 1 passed: grab for tick 2 now
      {4, start + milliseconds(1'050), 10, 5},  // ticks 5 to 9 passed
  };
  for (const auto& row : rows) {
    const TickSchedule::Next next = schedule.next(row.last, row.now);
    EXPECT_EQ(next.tick, row.tick) << "after tick " << row.last;
    EXPECT_EQ(next.missed, row.missed) << "after tick " << row.last;
  }
}

}  // namespace
}  // namespace taliro::tools
