#pragma once
// A program started by a test, with a bounded wait for its exit. It is stopped by its process id when the
// test ends early.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace taliro::test {

class ChildProcess {
 public:
  // extraEnvironment entries are "NAME=value" pairs added to the test's own environment.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments = {},
               const std::vector<std::string>& extraEnvironment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The exit status (0..255), or nullopt when it did not end within the timeout or died by a signal.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// Runs a command line through /bin/sh and returns what it printed (test tooling such as xdotool).
std::string commandOutput(const std::string& command);

// Waits until condition() holds, polling every 20 ms; false when the timeout passes first.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace taliro::test
