#pragma once
// A program started by a test on a pseudo-terminal of its own: standard input, output and error are the
// terminal, as when a user runs it. The test reads what it wrote and types into it. It is stopped by its
// process id when the test ends early.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taliro::test {

class TerminalProcess {
 public:
  TerminalProcess(const std::string& program, const std::vector<std::string>& arguments);
  ~TerminalProcess();
  TerminalProcess(const TerminalProcess&) = delete;
  TerminalProcess& operator=(const TerminalProcess&) = delete;

  // Everything the program has written to the terminal so far.
  const std::string& output();
  // Waits until the output holds text; false when the timeout passes first.
  bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  void type(std::string_view keys);

  // The exit status (0..255), or nullopt when it did not end within the timeout or died by a signal.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  pid_t pid() const { return pid_; }

 private:
  void drain();

  pid_t pid_ = -1;
  int terminal_ = -1;
  bool reaped_ = false;
  std::string output_;
};

}  // namespace taliro::test
