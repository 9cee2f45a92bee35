/*
 * Runs a program behind a pseudo-terminal and gathers what it prints. forkpty gives the child the
 * terminal and the parent its other end, made non-blocking so that drain() takes what is there and
 * returns. Reading and waiting both collect through drain() into output_, which only grows.
 */
#include "support/terminal_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/child_process.h"

extern char** environ;

namespace taliro::test {

TerminalProcess::TerminalProcess(const std::string& program, const std::vector<std::string>& arguments) {
  pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
  if (pid_ < 0) throw std::runtime_error("cannot start " + program + " on a terminal");
  if (pid_ == 0) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execve(program.c_str(), argv.data(), environ);
    // Reached only if execve fails. _exit leaves out the exit handlers and static destructors
    // copied from the test process.
    _exit(127);
  }
  fcntl(terminal_, F_SETFL, fcntl(terminal_, F_GETFL) | O_NONBLOCK);
}

TerminalProcess::~TerminalProcess() {
  // Once waitForExit has reaped the child, its pid may belong to another process and must not be
  // signalled.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (terminal_ >= 0) close(terminal_);
}

void TerminalProcess::drain() {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(terminal_, buffer, sizeof buffer);
    if (got <= 0) return;
    output_.append(buffer, static_cast<std::size_t>(got));
  }
}

const std::string& TerminalProcess::output() {
  drain();
  return output_;
}

bool TerminalProcess::waitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return output().find(text) != std::string::npos; }, timeout);
}

void TerminalProcess::type(std::string_view keys) {
  while (!keys.empty()) {
    const ssize_t written = write(terminal_, keys.data(), keys.size());
    if (written <= 0) return;
    // A write may take only part of the keys; the rest goes round again.
    keys.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::optional<int> TerminalProcess::waitForExit(std::chrono::milliseconds timeout) {
  int status = 0;
  // The terminal is read meanwhile, so that a program writing a lot never blocks on it.
  const bool ended = waitUntil(
      [&] {
        drain();
        return waitpid(pid_, &status, WNOHANG) == pid_;
      },
      timeout);
  if (!ended) return std::nullopt;
  reaped_ = true;
  // Picks up what was written between the last drain and the exit.
  drain();
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace taliro::test
