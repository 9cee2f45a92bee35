/*
 * Fills a temporary file beside the target through write() and copyFrom(), in call order, and puts
 * it in place with commit(). fd_ doubles as the state: it is open from create() on and becomes -1
 * once a step fails or commit() closes it, after which each of the three gives an error. The
 * destructor removes the temporary name unless the rename succeeded.
 */
#include "taliro/output/replacement_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace taliro::tools {
namespace {

constexpr std::size_t copyChunkBytes = std::size_t{1} << 20;

std::string systemError(const std::string& what) {
  return what + " (" + std::strerror(errno) + ")";
}

}  // namespace

ReplacementFile::ReplacementFile(std::string path, std::string temporaryPath, int fd)
    : path_(std::move(path)), temporaryPath_(std::move(temporaryPath)), fd_(fd) {}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporaryPath_.c_str());
}

Result<std::unique_ptr<ReplacementFile>> ReplacementFile::create(const std::string& path) {
  // mkstemp turns the six X's into an unused name, so out becomes something like out.a1B2c3.
  // Staying in the target's folder keeps both names on one file system, which rename needs.
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return makeError(path + ": " + systemError("cannot create a file beside it"));
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(path, std::move(temporary), fd));
}

// Closes the file at once, so nothing can be written after a failure. The reason must already be
// in what, since close() may change errno.
std::optional<Error> ReplacementFile::fail(const std::string& what) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return makeError(path_ + ": " + what);
}

std::optional<Error> ReplacementFile::write(std::string_view bytes) {
  if (fd_ < 0) return makeError(path_ + ": the file is already closed");
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return fail(systemError("cannot write"));
    bytes.remove_prefix(static_cast<std::size_t>(count));
    written_ += static_cast<std::uint64_t>(count);
  }
  return std::nullopt;
}

// Takes over from copyFrom() with the offset and length that remain. Counting is left to write(),
// which adds to written_ itself.
std::optional<Error> ReplacementFile::copyByReading(int fd, std::uint64_t offset, std::uint64_t length) {
  std::vector<char> buffer(copyChunkBytes);
  while (length > 0) {
    const ssize_t count = ::pread(fd, buffer.data(), std::min<std::uint64_t>(length, buffer.size()),
                                  static_cast<off_t>(offset));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return fail(systemError("cannot read the source"));
    if (count == 0) return fail("the source ended early");
    if (auto error = write({buffer.data(), static_cast<std::size_t>(count)})) return error;
    offset += static_cast<std::uint64_t>(count);
    length -= static_cast<std::uint64_t>(count);
  }
  return std::nullopt;
}

std::optional<Error> ReplacementFile::copyFrom(int fd, std::uint64_t offset, std::uint64_t length) {
  if (fd_ < 0) return makeError(path_ + ": the file is already closed");
  while (length > 0) {
    auto from = static_cast<off_t>(offset);
    // The limit is 64 MiB a call. The null offset makes the kernel use and advance the position of
    // fd_, so copies and writes follow one another.
    const ssize_t count =
        ::copy_file_range(fd, &from, fd_, nullptr, std::min<std::uint64_t>(length, copyChunkBytes << 6), 0);
    if (count < 0 && errno == EINTR) continue;
    // Across file systems, or where the kernel cannot, the bytes go through this process instead.
    if (count < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
      return copyByReading(fd, offset, length);
    }
    if (count < 0) return fail(systemError("cannot copy"));
    if (count == 0) return fail("the source ended early");
    offset += static_cast<std::uint64_t>(count);
    length -= static_cast<std::uint64_t>(count);
    written_ += static_cast<std::uint64_t>(count);
  }
  return std::nullopt;
}

std::optional<Error> ReplacementFile::commit(mode_t mode) {
  if (fd_ < 0) return makeError(path_ + ": the file is already closed");
  if (::fchmod(fd_, mode) != 0) return fail(systemError("cannot set the mode"));
  if (::fsync(fd_) != 0) return fail(systemError("cannot flush"));
  const int fd = fd_;
  // Cleared before the close is checked, so the destructor does not close the same descriptor
  // again.
  fd_ = -1;
  if (::close(fd) != 0) return makeError(path_ + ": " + systemError("cannot close"));
  if (std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    return makeError(path_ + ": " + systemError("cannot rename into place"));
  }
  committed_ = true;
  return std::nullopt;
}

}  // namespace taliro::tools
