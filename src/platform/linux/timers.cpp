#include "platform/timers.h"

#include <FL/Fl.H>

#include <chrono>

namespace taliro::platform {
namespace {

double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void RepeatingTimer::start(int periodMilliseconds) {
  stop();
  if (periodMilliseconds <= 0) return;
  periodSeconds_ = periodMilliseconds / 1000.0;
  nextDue_ = nowSeconds() + periodSeconds_;
  Fl::add_timeout(periodSeconds_, fire, this);
}

void RepeatingTimer::stop() {
  Fl::remove_timeout(fire, this);
  periodSeconds_ = 0;
}

void RepeatingTimer::fire(void* self) {
  auto* timer = static_cast<RepeatingTimer*>(self);
  const double now = nowSeconds();
  timer->nextDue_ += timer->periodSeconds_;
  if (timer->nextDue_ < now) timer->nextDue_ = now;  // at most one overdue tick, never a burst
  Fl::add_timeout(timer->nextDue_ - now, fire, timer);
  // Scheduled before the tick runs, so a handler that stops or restarts the timer has the last word.
  timer->onTick_();
}

}  // namespace taliro::platform
