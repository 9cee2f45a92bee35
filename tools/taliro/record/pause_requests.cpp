#include "taliro/record/pause_requests.h"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <ctime>

namespace taliro::tools {
namespace {

// A process in the background that reads the terminal or changes its settings is stopped by the
// kernel (SIGTTIN, SIGTTOU): keys are read only in the foreground.
bool foregroundOfTerminal() {
  return isatty(STDIN_FILENO) == 1 && tcgetpgrp(STDIN_FILENO) == getpgrp();
}

}  // namespace

PauseRequests::PauseRequests() {
  sigemptyset(&pause_);
  sigaddset(&pause_, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &pause_, &previous_);
  termios settings{};
  if (!foregroundOfTerminal() || tcgetattr(STDIN_FILENO, &settings) != 0) return;
  terminal_ = settings;
  // Keys one by one and unechoed; Ctrl-C still raises SIGINT.
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0) terminal_.reset();
}

PauseRequests::~PauseRequests() {
  if (terminal_) tcsetattr(STDIN_FILENO, TCSANOW, &*terminal_);
  // A request that came after the last look is dropped: the recording is over.
  const timespec now{0, 0};
  while (sigtimedwait(&pause_, nullptr, &now) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool PauseRequests::toggled() {
  const timespec now{0, 0};
  // Signals of one kind that come together are one signal.
  const bool bySignal = sigtimedwait(&pause_, nullptr, &now) > 0;
  return bySignal != keyToggles();
}

bool PauseRequests::keyToggles() {
  if (!terminal_ || !foregroundOfTerminal()) return false;
  bool toggles = false;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  char keys[64];
  while (poll(&input, 1, 0) == 1 && (input.revents & POLLIN) != 0) {
    const ssize_t count = read(STDIN_FILENO, keys, sizeof keys);
    if (count <= 0) break;
    for (ssize_t at = 0; at < count; ++at) toggles ^= keys[at] == 'p' || keys[at] == 'P';
  }
  return toggles;
}

}  // namespace taliro::tools
