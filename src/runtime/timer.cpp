/*
 * Drives a repeating clock from the unit's interval and turns its beats into tick events.
 */
#include "runtime/timer.h"

#include <algorithm>

namespace taliro::runtime {

Timer::Timer(UnitHost& host, const UnitDef& def)
    : Unit(host, def), clock_([this] { raise(EventKind::tick); }) {
  setInterval(def.interval);
}

void Timer::setInterval(long long value) {
  const int wanted = static_cast<int>(std::clamp<long long>(value, 0, 0x7FFFFFFF));
  // interval_ starts at 0, so a definition with interval 0 never starts the clock here.
  if (wanted == interval_) return;
  interval_ = wanted;
  clock_.stop();
  if (interval_ > 0) clock_.start(interval_);
}

}  // namespace taliro::runtime
