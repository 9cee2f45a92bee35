/*
 * Starts Xvfb as a child process, learns from a pipe which display it took, and publishes that in
 * DISPLAY. The constructor returns only once the number has arrived, so clients can connect from
 * then on; the destructor ends the child and reaps it.
 */
#include "support/xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace taliro::test {

XvfbSession::XvfbSession(int width, int height, int depth) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("cannot create a pipe for Xvfb");
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  const std::string fdText = std::to_string(pipeFds[1]);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork Xvfb");
  if (pid_ == 0) {
    close(pipeFds[0]);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent's copy of the write end must go, or a child that dies early would never show up as
  // end of file.
  close(pipeFds[1]);
  std::string number;
  pollfd waitFor{pipeFds[0], POLLIN, 0};
  char c;
  while (poll(&waitFor, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  // The destructor does not run when a constructor throws, so the child is ended and reaped here.
  if (number.empty()) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not report its display");
  }
  display_ = ":" + number;
  setenv("DISPLAY", display_.c_str(), 1);
}

XvfbSession::~XvfbSession() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace taliro::test
