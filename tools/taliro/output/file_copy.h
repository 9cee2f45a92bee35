#pragma once
// Writing bytes to an open file, and copying a range of one open file into another by the kernel where
// it can (copy_file_range), through this process where it cannot. Errors say what failed, not where:
// the caller names the file.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools {

std::optional<Error> writeAll(int fd, std::string_view bytes);
// The same for a caller that tells causes apart (a full disk): 0, or the errno of the write that failed.
int writeAllGivingErrno(int fd, std::string_view bytes);

// length bytes of from, starting at offset, appended to to.
std::optional<Error> copyRange(int from, std::uint64_t offset, std::uint64_t length, int to);

}  // namespace taliro::tools
