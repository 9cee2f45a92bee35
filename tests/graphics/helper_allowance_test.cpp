#include "graphics/helper_allowance.h"

#include <gtest/gtest.h>

#include <vector>

namespace taliro::graphics {
namespace {

// The frames, counted from now, on which a frame worth `worth` workers gets any, among the next `frames`.
std::vector<unsigned> framesWithHelpers(HelperAllowance& allowance, unsigned frames, unsigned worth = 4) {
  std::vector<unsigned> with;
  for (unsigned frame = 1; frame <= frames; ++frame) {
    if (allowance.helpersFor(worth) > 0) with.push_back(frame);
  }
  return with;
}

TEST(HelperAllowance, OneLateFrameTakesEveryWorkerAwayAndLateTriesComeEverLessOften) {
  HelperAllowance allowance(4);
  EXPECT_EQ(allowance.helpersFor(3), 3u);
  EXPECT_EQ(allowance.helpersFor(9), 4u);
  EXPECT_EQ(allowance.helpersFor(0), 0u);

  allowance.cameLate();
  const unsigned first = HelperAllowance::shortestTryInterval;
  EXPECT_EQ(framesWithHelpers(allowance, first), std::vector<unsigned>{first});
  allowance.cameLate();  // the try came late too
  EXPECT_EQ(framesWithHelpers(allowance, 2 * first), std::vector<unsigned>{2 * first});
  for (int i = 0; i < 20; ++i) allowance.cameLate();
  EXPECT_EQ(framesWithHelpers(allowance, HelperAllowance::longestTryInterval),
            std::vector<unsigned>{HelperAllowance::longestTryInterval});
}

TEST(HelperAllowance, WorkersComeBackOneForEveryFewFramesThatKeptUp) {
  HelperAllowance allowance(4);
  allowance.cameLate();
  allowance.cameLate();  // and so did a try
  EXPECT_EQ(framesWithHelpers(allowance, 2 * HelperAllowance::shortestTryInterval),
            std::vector<unsigned>{2 * HelperAllowance::shortestTryInterval});
  allowance.keptUp();  // this try kept up
  EXPECT_EQ(allowance.helpersFor(4), 1u);
  for (unsigned expected = 2; expected <= 4; ++expected) {
    for (unsigned i = 0; i < HelperAllowance::onTimeFramesPerWorker; ++i) allowance.keptUp();
    EXPECT_EQ(allowance.helpersFor(4), expected);
  }
  for (unsigned i = 0; i < 4 * HelperAllowance::onTimeFramesPerWorker; ++i) allowance.keptUp();
  EXPECT_EQ(allowance.helpersFor(9), 4u);

  // Back at full strength, a late frame starts again from the shortest interval between tries.
  allowance.cameLate();
  EXPECT_EQ(framesWithHelpers(allowance, HelperAllowance::shortestTryInterval),
            std::vector<unsigned>{HelperAllowance::shortestTryInterval});
}

}  // namespace
}  // namespace taliro::graphics
