/*
 * Loops that finish what one system call may do only in part: write, pread and copy_file_range can
 * each move fewer bytes than asked, so the loops advance by the count returned. A call interrupted
 * by a signal is repeated, and output goes to the target's current file position, which moves
 * along.
 */
#include "taliro/output/file_copy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace taliro::tools {
namespace {

constexpr std::size_t bufferBytes = std::size_t{1} << 20;
constexpr std::size_t kernelCopyBytes = std::size_t{1} << 26;

// Reads errno itself, so it has to follow the failed call directly.
Error systemError(const std::string& what) {
  return makeError(what + " (" + std::strerror(errno) + ")");
}

std::optional<Error> copyThroughBuffer(int from, std::uint64_t offset, std::uint64_t length, int to) {
  std::vector<char> buffer(bufferBytes);
  while (length > 0) {
    const ssize_t count = ::pread(from, buffer.data(), std::min<std::uint64_t>(length, buffer.size()),
                                  static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return systemError("cannot read");
    // Bytes are still owed here, so the source is shorter than the range asked for.
    if (count == 0) return makeError("the source ended early");
    if (auto error = writeAll(to, {buffer.data(), static_cast<std::size_t>(count)})) return error;
    offset += static_cast<std::uint64_t>(count);
    length -= static_cast<std::uint64_t>(count);
  }
  return std::nullopt;
}

}  // namespace

int writeAllGivingErrno(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno; EIO stands in, as 0 would mean success.
    if (count <= 0) return count < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

std::optional<Error> writeAll(int fd, std::string_view bytes) {
  if (const int cause = writeAllGivingErrno(fd, bytes)) {
    return makeError(std::string("cannot write (") + std::strerror(cause) + ")");
  }
  return std::nullopt;
}

std::optional<Error> copyRange(int from, std::uint64_t offset, std::uint64_t length, int to) {
  while (length > 0) {
    // The kernel advances this copy, so offset changes only below. The null target offset selects
    // the file position of to.
    auto at = static_cast<off_t>(offset);
    const ssize_t count =
        ::copy_file_range(from, &at, to, nullptr, std::min<std::uint64_t>(length, kernelCopyBytes), 0);
    if (count < 0 && errno == EINTR) continue;
    // Across file systems, or where the kernel cannot, the bytes go through this process instead.
    if (count < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
      // offset and length already exclude what the kernel has copied: with 64 of 150 MiB done, the
      // buffer copies the remaining 86.
      return copyThroughBuffer(from, offset, length, to);
    }
    if (count < 0) return systemError("cannot copy");
    if (count == 0) return makeError("the source ended early");
    offset += static_cast<std::uint64_t>(count);
    length -= static_cast<std::uint64_t>(count);
  }
  return std::nullopt;
}

}  // namespace taliro::tools
