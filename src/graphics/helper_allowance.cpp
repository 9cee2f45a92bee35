/*
 * Runs a feedback loop: helpersFor picks a worker count, the frame's timing comes back through one
 * of the finished methods, and two running averages decide whether the allowance drops to zero or
 * grows.
 */
#include "graphics/helper_allowance.h"

#include <algorithm>

namespace taliro::graphics {
namespace {

// A running average that follows the last eight or so frames.
double averaged(double average, double value) {
  return average == 0 ? value : average + (value - average) / 8;
}

}  // namespace

unsigned HelperAllowance::helpersFor(unsigned worth) {
  if (worth == 0) return 0;
  if (allowed_ > 0) {
    if (++sinceAlone_ < aloneInterval) return std::min(worth, allowed_);
    sinceAlone_ = 0;
    return 0;
  }
  if (++sinceTry_ < tryInterval_) return 0;
  sinceTry_ = 0;
  return 1;
}

void HelperAllowance::finishedAlone(double timePerCost) {
  alone_ = averaged(alone_, timePerCost);
}

void HelperAllowance::finishedWithHelpers(bool late, double timePerCost) {
  helped_ = averaged(helped_, timePerCost);
  if (late || (alone_ > 0 && helped_ >= alone_)) {
    takeAway();
  } else {
    giveBack();
  }
}

void HelperAllowance::takeAway() {
  // Already at 0 means a lone try failed, so the wait doubles: 16, 32, up to 1024.
  if (allowed_ == 0) tryInterval_ = std::min(tryInterval_ * 2, longestTryInterval);
  allowed_ = 0;
  onTime_ = 0;
  sinceTry_ = 0;
  helped_ = 0;
}

void HelperAllowance::giveBack() {
  // From 0, one good try restores a worker at once; each further one takes eight good frames.
  if (++onTime_ < onTimeFramesPerWorker && allowed_ > 0) return;
  onTime_ = 0;
  allowed_ = std::min(allowed_ + 1, workers_);
  if (allowed_ == workers_) tryInterval_ = shortestTryInterval;
}

}  // namespace taliro::graphics
