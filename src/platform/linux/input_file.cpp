/*
 * Opens a path first and then examines the open descriptor, so kind, mode and size describe the
 * very file that will be read. One InputFile at a time owns the descriptor; a move passes it on,
 * and the last owner closes it.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace taliro::platform {
namespace {

Error openError(const std::string& path) {
  // Saved first, because the lstat below may overwrite errno.
  const int cause = errno;
  struct stat link {};
  // Opening follows links, so a dangling one also gives ENOENT; lstat looks at the link itself and
  // tells the two apart.
  if (cause == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    return makeError("a link to a file that does not exist");
  }
  return makeError(std::string("cannot be opened (") + std::strerror(cause) + ")");
}

}  // namespace

const char* fileKindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISREG(mode)) return "a regular file";
  return "of an unknown kind";
}

Result<InputFile> InputFile::open(const std::string& path, InputKinds kinds) {
  // Non-blocking, so that a FIFO without a writer (or a device that would wait) is looked at, not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return openError(path);
  // Owns the descriptor from here on, so each error return below closes it.
  InputFile file(fd, false, 0, 0);
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    return makeError(std::string("cannot be read (") + std::strerror(errno) + ")");
  file.mode_ = status.st_mode;
  file.pipe_ = S_ISFIFO(status.st_mode);
  if (file.pipe_ && kinds == InputKinds::regularFileOrPipe) return file;
  if (!S_ISREG(status.st_mode)) {
    return makeError(std::string("not a regular file (") + fileKindOf(status.st_mode) + ")");
  }
  file.size_ = static_cast<std::uint64_t>(status.st_size);
  // Clears only O_NONBLOCK and keeps the other status flags; a pipe has already returned above.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return makeError(std::string("cannot be read (") + std::strerror(errno) + ")");
  }
  return file;
}

// The source is left with -1, so its destructor does not close the descriptor handed over.
InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), pipe_(other.pipe_), size_(other.size_), mode_(other.mode_) {}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace taliro::platform
