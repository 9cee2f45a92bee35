#include "runtime/double_click.h"

#include <cstdlib>

namespace taliro::runtime {

bool DoubleClickRule::isDoubleClick(const PointerPress& press) {
  const bool second = firstPress_.has_value() &&
                      // Unsigned: a clock that wrapped still gives the right gap.
                      press.timeMs - firstPress_->timeMs <= doubleClickTimeMs &&
                      std::abs(press.screenX - firstPress_->screenX) <= doubleClickDistance &&
                      std::abs(press.screenY - firstPress_->screenY) <= doubleClickDistance;
  if (second) {
    firstPress_.reset();
  } else {
    firstPress_ = press;
  }
  return second;
}

}  // namespace taliro::runtime
