#pragma once
// A file the tool takes into memory, refused beyond a size of its kind. Only a regular file is read,
// or a pipe where the kind streams (`--pointers <(...)`); anything else is refused before a byte is read.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/result.h"

namespace taliro::tools {

struct CappedFileKind {
  const char* name;        // in errors: "PATH: cannot read <name>"
  const char* tooLarge;    // "PATH: <tooLarge>"
  std::uintmax_t limit;    // bytes
  bool pipes = false;      // a pipe or FIFO is read as its bytes come
  bool firstLine = false;  // only the bytes up to the first line end are wanted (the limit holds for them)
};

// The whole file, or its first line with the line end when there is one. A pipe that keeps us waiting
// is given up as soon as stopRequested() says so; the error is then "PATH: interrupted".
Result<std::string> readCappedFile(const std::string& path, const CappedFileKind& kind,
                                   const std::function<bool()>& stopRequested = {});

}  // namespace taliro::tools
