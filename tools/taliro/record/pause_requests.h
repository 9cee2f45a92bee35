#pragma once
// What asks the recorder to pause or to go on: SIGUSR1, from a script or a key binding, and the key p
// when standard input is the terminal the recorder runs in the foreground of. Each request toggles.
// While an object lives, SIGUSR1 is blocked in the whole process (make it before any thread, as
// StopSignals), so it never ends the process, and the terminal gives keys one by one without echo;
// both come back as they were at its end.
#include <signal.h>
#include <termios.h>

#include <optional>

namespace taliro::tools {

class PauseRequests {
 public:
  PauseRequests();
  ~PauseRequests();
  PauseRequests(const PauseRequests&) = delete;
  PauseRequests& operator=(const PauseRequests&) = delete;

  // Whether the requests that came since the last look leave the state toggled: two cancel out.
  bool toggled();

 private:
  bool keyToggles();

  sigset_t pause_;
  sigset_t previous_;
  std::optional<termios> terminal_;  // the terminal's settings before, when keys are read
};

}  // namespace taliro::tools
