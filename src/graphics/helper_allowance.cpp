#include "graphics/helper_allowance.h"

#include <algorithm>

namespace taliro::graphics {

unsigned HelperAllowance::helpersFor(unsigned worth) {
  if (worth == 0) return 0;
  if (allowed_ > 0) return std::min(worth, allowed_);
  if (++sinceTry_ < tryInterval_) return 0;
  sinceTry_ = 0;
  return 1;
}

void HelperAllowance::keptUp() {
  if (++onTime_ < onTimeFramesPerWorker && allowed_ > 0) return;
  onTime_ = 0;
  allowed_ = std::min(allowed_ + 1, workers_);
  if (allowed_ == workers_) tryInterval_ = shortestTryInterval;
}

void HelperAllowance::cameLate() {
  if (allowed_ == 0) tryInterval_ = std::min(tryInterval_ * 2, longestTryInterval);
  allowed_ = 0;
  onTime_ = 0;
  sinceTry_ = 0;
}

}  // namespace taliro::graphics
