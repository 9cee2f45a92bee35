#pragma once
#include "platform/timers.h"
#include "runtime/unit.h"

namespace taliro::runtime {

// An invisible periodic timer. Writing the interval: negative counts as 0, the current value changes
// nothing, anything else stops the timer and, above 0, starts it again with the new period.
class Timer : public Unit {
 public:
  Timer(UnitHost& host, const UnitDef& def);

  int interval() const { return interval_; }
  void setInterval(long long value);

 private:
  int interval_ = 0;
  platform::RepeatingTimer clock_;
};

}  // namespace taliro::runtime
