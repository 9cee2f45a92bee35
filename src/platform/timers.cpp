/*
 * Keeps the tick handler and, on destruction, withdraws the timeout pointing at this object.
 */
#include "platform/timers.h"

namespace taliro::platform {

RepeatingTimer::RepeatingTimer(std::function<void()> onTick) : onTick_(std::move(onTick)) {}

RepeatingTimer::~RepeatingTimer() {
  stop();
}

}  // namespace taliro::platform
