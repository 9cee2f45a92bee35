/*
 * Pins tickInterval over a table of rates: 7 gives 142, 1001 truncates to 0, and rate 0 must yield
 * 0 rather than divide.
 */
#include "core/tick_interval.h"

#include <gtest/gtest.h>

namespace taliro::core {
namespace {

TEST(TickInterval, IsAThousandOverTheRateTruncatedAndBelowOneForRatesThatNeverTick) {
  const struct {
    std::int32_t framesPerSecond;
    std::int32_t interval;
  } cases[] = {{25, 40}, {3, 333}, {7, 142}, {1000, 1}, {1001, 0}, {0, 0}, {-5, -200}, {INT32_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(tickInterval(c.framesPerSecond), c.interval) << c.framesPerSecond;
}

}  // namespace
}  // namespace taliro::core
