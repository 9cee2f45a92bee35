#include "graphics/helper_allowance.h"

#include <gtest/gtest.h>

#include <vector>

namespace taliro::graphics {
namespace {

constexpr double aloneTime = 1.0;  // time over estimated cost of a frame decoded without workers
constexpr double fasterTime = 0.4;
constexpr double slowerTime = 1.2;

// The frames, counted from now, that get workers among the next `frames` of those worth four; each frame
// with workers keeps up in fasterTime, each without takes aloneTime.
std::vector<unsigned> framesWithHelpers(HelperAllowance& allowance, unsigned frames) {
  std::vector<unsigned> with;
  for (unsigned frame = 1; frame <= frames; ++frame) {
    if (allowance.helpersFor(4) > 0) {
      with.push_back(frame);
      allowance.finishedWithHelpers(false, fasterTime);
    } else {
      allowance.finishedAlone(aloneTime);
    }
  }
  return with;
}

// An allowance whose first frame (always decoded alone, to learn what that takes) is behind it.
HelperAllowance measuredAllowance() {
  HelperAllowance allowance(4);
  EXPECT_EQ(allowance.helpersFor(4), 0u);
  allowance.finishedAlone(aloneTime);
  return allowance;
}

TEST(HelperAllowance, GivesWhatAFrameIsWorthAndNowAndThenAFrameWithout) {
  HelperAllowance allowance = measuredAllowance();
  EXPECT_EQ(allowance.helpersFor(0), 0u);
  EXPECT_EQ(allowance.helpersFor(3), 3u);
  EXPECT_EQ(allowance.helpersFor(9), 4u);
  const std::vector<unsigned> with = framesWithHelpers(allowance, HelperAllowance::aloneInterval);
  EXPECT_EQ(with.size(), HelperAllowance::aloneInterval - 1);
}

TEST(HelperAllowance, WorkersThatComeLateOrDoNotPayAreTakenAwayAndTriedEverLessOften) {
  for (const bool late : {true, false}) {
    SCOPED_TRACE(late ? "late" : "slower than the thread alone");
    HelperAllowance allowance = measuredAllowance();
    ASSERT_GT(allowance.helpersFor(4), 0u);
    allowance.finishedWithHelpers(late, late ? fasterTime : slowerTime);
    EXPECT_EQ(allowance.helpersFor(4), 0u);
    allowance.finishedAlone(aloneTime);

    // Tries with one worker, each failing the same way, come at doubling intervals.
    for (unsigned interval = HelperAllowance::shortestTryInterval;
         interval <= 4 * HelperAllowance::shortestTryInterval; interval *= 2) {
      for (unsigned frame = 1; frame < interval - (interval == HelperAllowance::shortestTryInterval);
           ++frame) {
        ASSERT_EQ(allowance.helpersFor(4), 0u) << interval;
      }
      ASSERT_EQ(allowance.helpersFor(4), 1u) << interval;
      allowance.finishedWithHelpers(late, late ? fasterTime : slowerTime);
    }
  }
}

TEST(HelperAllowance, WorkersComeBackOneForEveryFewFramesThatPaid) {
  HelperAllowance allowance = measuredAllowance();
  allowance.helpersFor(4);
  allowance.finishedWithHelpers(true, fasterTime);
  // The try, then a worker more for every few frames that kept up, up to all four.
  const std::vector<unsigned> with = framesWithHelpers(allowance, HelperAllowance::shortestTryInterval);
  EXPECT_EQ(with, std::vector<unsigned>{HelperAllowance::shortestTryInterval});
  for (unsigned expected = 1; expected <= 4; ++expected) {
    EXPECT_EQ(allowance.helpersFor(9), expected);
    for (unsigned i = 0; i < HelperAllowance::onTimeFramesPerWorker; ++i) {
      allowance.finishedWithHelpers(false, fasterTime);
    }
  }
  EXPECT_EQ(allowance.helpersFor(9), 4u);
}

}  // namespace
}  // namespace taliro::graphics
