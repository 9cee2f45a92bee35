#pragma once
// Periodic toolkit timers on the UI thread. Overdue ticks do not pile up: when a tick is late, the next
// one is due at once and the period starts again from there.
#include <functional>

namespace taliro::platform {

class RepeatingTimer {
 public:
  explicit RepeatingTimer(std::function<void()> onTick);
  ~RepeatingTimer();
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  // The first tick comes one full period after start.
  void start(int periodMilliseconds);
  void stop();
  bool running() const { return periodSeconds_ > 0; }

 private:
  static void fire(void* self);
  std::function<void()> onTick_;
  double periodSeconds_ = 0;
  double nextDue_ = 0;
};

}  // namespace taliro::platform
