#include "taliro/cli/password_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "taliro/output/capped_file.h"

namespace taliro::tools {
namespace {

constexpr int pollMilliseconds = 100;

// Far beyond any password typed or kept in a file; a first line longer than this (/dev/zero through a
// pipe, a file with no line end) is not a password.
constexpr CappedFileKind passwordFile{.name = "the password file",
                                      .tooLarge = "the first line is too long for a password",
                                      .limit = std::uintmax_t{64} << 10,
                                      .pipes = true,
                                      .firstLine = true};

// Echo off for as long as it lives; the terminal gets its settings back whatever happens.
class HiddenInput {
 public:
  HiddenInput() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios hidden = saved_;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // The newline is still shown, so later output starts on a line of its own.
    hidden.c_lflag |= ECHONL;
    // TCSAFLUSH also drops input typed but not yet read. active_ stays false if the change failed,
    // and the destructor then leaves the terminal alone.
    active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) == 0;
  }
  ~HiddenInput() {
    if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  HiddenInput(const HiddenInput&) = delete;
  HiddenInput& operator=(const HiddenInput&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

Result<std::string> passwordFromFile(const std::string& path) {
  auto line = readCappedFile(path, passwordFile);
  if (!line) return makeError("--password-file: " + line.error().what);
  return withoutLineEnd(std::move(*line));
}

std::optional<std::string> promptPassword(std::string_view prompt,
                                          const std::function<bool()>& stopRequested) {
  if (isatty(STDIN_FILENO) != 1) return std::nullopt;
  std::fprintf(stderr, "%.*s", static_cast<int>(prompt.size()), prompt.data());
  std::fflush(stderr);
  const HiddenInput hidden;
  std::string line;
  // A terminal hands over a whole line at once; until it does, a request to stop is looked for.
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, pollMilliseconds);
    if (stopRequested()) return std::nullopt;
    if (ready < 0 && errno != EINTR) return std::nullopt;
    // 0 is a timeout and a negative value here an interrupting signal: wait again.
    if (ready <= 0) continue;
    char buffer[256];
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    // 0 is the end of input, such as Ctrl-D on an empty line.
    if (got <= 0) return std::nullopt;
    line.append(buffer, static_cast<std::size_t>(got));
    if (line.find('\n') != std::string::npos) break;
  }
  return withoutLineEnd(line.substr(0, line.find('\n')));
}

}  // namespace taliro::tools
