/*
 * Starts programs for tests and waits for them with a time limit. The constructor forks and execs,
 * waitForExit polls for the exit through waitUntil, and the destructor kills and reaps whatever
 * has not been reaped yet. reaped_ links the last two: it records that the process id is no longer
 * ours.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace taliro::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& extraEnvironment) {
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot fork " + program);
  if (pid_ == 0) {
    // The tests may run from a terminal: a child never reads it nor changes its settings (the recorder
    // takes keys from a terminal), and recorders started side by side cannot leave it without echo.
    const int nothing = open("/dev/null", O_RDONLY);
    // With standard input closed, open itself returns 0 and nothing has to be moved; closing it
    // would undo the redirection.
    if (nothing > STDIN_FILENO) {
      dup2(nothing, STDIN_FILENO);
      close(nothing);
    }
    for (const std::string& entry : extraEnvironment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execve(program.c_str(), argv.data(), environ);
    // Reached only when execve fails, so the parent sees exit status 127. _exit leaves the test's
    // copied stdio buffers unflushed and its exit handlers unrun.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  // Once reaped, the id may belong to another process, so it must not be signalled.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  int status = 0;
  const bool ended = waitUntil(
      [&] {
        // WNOHANG makes waitpid return 0 while the child still runs, which keeps the polling
        // going.
        const pid_t result = waitpid(pid_, &status, WNOHANG);
        return result == pid_;
      },
      timeout);
  if (!ended) return std::nullopt;
  reaped_ = true;
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

std::string commandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  std::size_t count;
  while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), count);
  pclose(pipe);
  return output;
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is checked before the deadline, so even a zero timeout tests it once.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace taliro::test
