#pragma once
// A file the tool takes into memory whole, refused beyond a size of its kind.
#include <cstdint>
#include <string>

#include "platform/result.h"

namespace taliro::tools {

struct CappedFileKind {
  const char* name;      // in errors: "PATH: cannot read <name>"
  const char* tooLarge;  // "PATH: <tooLarge>"
  std::uintmax_t limit;  // bytes
};

Result<std::string> readCappedFile(const std::string& path, const CappedFileKind& kind);

}  // namespace taliro::tools
