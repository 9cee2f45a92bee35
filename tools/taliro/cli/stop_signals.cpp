/*
 * Holds back the three stop signals from construction to destruction and fetches them with
 * sigtimedwait when asked. The first one fetched is kept in received_, so every later call answers
 * with it at once.
 */
#include "taliro/cli/stop_signals.h"

#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

namespace taliro::tools {

StopSignals::StopSignals() {
  sigemptyset(&stops_);
  sigaddset(&stops_, SIGINT);
  sigaddset(&stops_, SIGTERM);
  sigaddset(&stops_, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stops_, &previous_);
}

StopSignals::~StopSignals() {
  // A signal that came after the last look is dropped: the command is ending anyway.
  const timespec now{0, 0};
  // Emptied before the mask is restored: a signal still pending would be delivered as soon as it
  // is unblocked.
  while (sigtimedwait(&stops_, nullptr, &now) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::optional<int> StopSignals::pending() {
  return waitUntil(std::chrono::steady_clock::now());
}

std::optional<int> StopSignals::waitUntil(std::chrono::steady_clock::time_point until) {
  while (!received_) {
    const auto left = until - std::chrono::steady_clock::now();
    // A time already past, as pending() gives, becomes a zero timeout: one look without sleeping.
    const auto nanoseconds = std::max<std::int64_t>(0, std::chrono::nanoseconds(left).count());
    const timespec timeout{static_cast<time_t>(nanoseconds / 1'000'000'000),
                           static_cast<long>(nanoseconds % 1'000'000'000)};
    const int signal = sigtimedwait(&stops_, nullptr, &timeout);
    if (signal > 0) received_ = signal;
    // Only EAGAIN means the time is up; after an interrupted wait (EINTR) the loop works out the
    // time left and waits again.
    if (signal < 0 && errno == EAGAIN) break;
  }
  return received_;
}

}  // namespace taliro::tools
