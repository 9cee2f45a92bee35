#pragma once
// Ctrl-C (SIGINT), SIGTERM and SIGHUP (a closed terminal, a dropped SSH session) as requests to stop,
// taken when the command is ready for them. While an object of this class lives, these signals are
// blocked in the whole process (make it before any
// thread, so the workers inherit the mask): a signal never cuts a write in half or kills a worker,
// it waits to be asked for. The old mask comes back with the object's end.
#include <signal.h>

#include <chrono>
#include <optional>

namespace taliro::tools {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked to stop, if one came; once taken it is remembered.
  std::optional<int> pending();
  // Sleeps until the time comes or a signal asks to stop, whichever is first.
  std::optional<int> waitUntil(std::chrono::steady_clock::time_point until);

 private:
  sigset_t stops_;
  sigset_t previous_;
  std::optional<int> received_;
};

}  // namespace taliro::tools
