/*
 * Reads a file or pipe into a string in pieces of at most 64 KiB, until the end, the first line
 * end where only that is wanted, the limit or an error. Before each read of a pipe, awaitBytes()
 * waits for input and watches for a stop request.
 */
#include "taliro/output/capped_file.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/input_file.h"

namespace taliro::tools {
namespace {

constexpr std::size_t pieceBytes = std::size_t{1} << 16;
// How long a wait on a pipe lasts between looks at whether to stop.
constexpr int stopLookMilliseconds = 100;

enum class Readiness { ready, stopped, failed };

// A pipe is non-blocking: its bytes are waited for here, where a stop can be seen.
Readiness awaitBytes(int fd, const std::function<bool()>& stopRequested) {
  for (;;) {
    if (stopRequested && stopRequested()) return Readiness::stopped;
    pollfd input{fd, POLLIN, 0};
    // With a stop function the wait ends every 100 ms to ask it again; without one it has no time
    // limit. A timeout or a signal just goes round the loop.
    const int ready = ::poll(&input, 1, stopRequested ? stopLookMilliseconds : -1);
    if (ready > 0) return Readiness::ready;
    if (ready < 0 && errno != EINTR) return Readiness::failed;
  }
}

}  // namespace

Result<std::string> readCappedFile(const std::string& path, const CappedFileKind& kind,
                                   const std::function<bool()>& stopRequested) {
  auto input = platform::InputFile::open(
      path, kind.pipes ? platform::InputKinds::regularFileOrPipe : platform::InputKinds::regularFile);
  if (!input) return makeError(path + ": " + input.error().what);
  // Skipped for a first line, as a file far beyond the limit may still begin with a short one.
  if (!kind.firstLine && input->size() > kind.limit) return makeError(path + ": " + kind.tooLarge);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(input->size(), kind.limit)));
  for (;;) {
    if (input->isPipe()) {
      const Readiness readiness = awaitBytes(input->fd(), stopRequested);
      if (readiness == Readiness::stopped) return makeError(path + ": interrupted");
      if (readiness == Readiness::failed) {
        return makeError(path + ": cannot read " + kind.name + " (" + std::strerror(errno) + ")");
      }
    }
    // One byte past the limit tells a file at the limit from one beyond it.
    const std::size_t want = std::min<std::uint64_t>(pieceBytes, kind.limit + 1 - bytes.size());
    // With a limit of 100 and 100 bytes read, want is 1: another byte makes 101 and is refused
    // below, while an end of file returns the 100.
    const std::size_t at = bytes.size();
    bytes.resize(at + want);
    const ssize_t got = ::read(input->fd(), bytes.data() + at, want);
    // Kept before the resize, which may change errno.
    const int cause = errno;
    bytes.resize(at + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0 && (cause == EINTR || cause == EAGAIN)) continue;
    if (got < 0) return makeError(path + ": cannot read " + kind.name + " (" + std::strerror(cause) + ")");
    // Only the new piece is searched, since an earlier line end would have returned already.
    const std::size_t lineEnd = kind.firstLine ? bytes.find('\n', at) : std::string::npos;
    if (lineEnd != std::string::npos) {
      bytes.resize(lineEnd + 1);
      return bytes;
    }
    if (bytes.size() > kind.limit) return makeError(path + ": " + kind.tooLarge);
    if (got == 0) return bytes;
  }
}

}  // namespace taliro::tools
