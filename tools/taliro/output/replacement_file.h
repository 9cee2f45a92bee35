#pragma once
// A file that replaces another only once it is complete: it is written to a temporary file beside the
// target and renamed over it by commit(). Dropped before commit(), or after a failed step, it leaves
// nothing behind, so a failed or interrupted command never leaves a partial output.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools {

class ReplacementFile {
 public:
  static Result<std::unique_ptr<ReplacementFile>> create(const std::string& path);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Errors name the target path.
  std::optional<Error> write(std::string_view bytes);
  // length bytes of the open file fd from offset, copied by the kernel where it can.
  std::optional<Error> copyFrom(int fd, std::uint64_t offset, std::uint64_t length);
  // Sets the mode, flushes to disk and renames the file into place.
  std::optional<Error> commit(mode_t mode);

  std::uint64_t bytesWritten() const { return written_; }

 private:
  ReplacementFile(std::string path, std::string temporaryPath, int fd);
  std::optional<Error> fail(const std::string& what);
  std::optional<Error> copyByReading(int fd, std::uint64_t offset, std::uint64_t length);

  std::string path_;
  std::string temporaryPath_;
  int fd_ = -1;
  bool committed_ = false;
  std::uint64_t written_ = 0;
};

}  // namespace taliro::tools
