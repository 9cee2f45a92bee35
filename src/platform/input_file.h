#pragma once
// A file opened to be read, after a look at what it is. Only a regular file is taken, and a pipe where
// the caller streams it; a FIFO without a writer, a device or a folder is refused at once, never waited
// on. The open itself cannot hang: it does not wait for a FIFO's writer.
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace taliro::platform {

enum class InputKinds {
  regularFile,
  regularFileOrPipe,  // a pipe or FIFO too (`--pointers <(...)`), left non-blocking for the caller's polls
};

class InputFile {
 public:
  // Errors say what is wrong, not where: "not a regular file (a FIFO)"; the caller names the file.
  static Result<InputFile> open(const std::string& path, InputKinds kinds = InputKinds::regularFile);
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  ~InputFile();

  int fd() const { return fd_; }
  bool isPipe() const { return pipe_; }
  // The size of a regular file; 0 for a pipe.
  std::uint64_t size() const { return size_; }
  mode_t mode() const { return mode_; }

 private:
  InputFile(int fd, bool pipe, std::uint64_t size, mode_t mode)
      : fd_(fd), pipe_(pipe), size_(size), mode_(mode) {}
  int fd_ = -1;
  bool pipe_ = false;
  std::uint64_t size_ = 0;
  mode_t mode_ = 0;
};

// What kind of file the mode says, for errors: "a FIFO", "a character device", "a folder".
const char* fileKindOf(mode_t mode);

}  // namespace taliro::platform
