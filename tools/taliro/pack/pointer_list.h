#pragma once
// The pointer positions of `pack --pointers FILE`: one "x y" line per frame, in frame order.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"

namespace taliro::tools {

// Whole numbers, negative ones too, separated by spaces or tabs; blank lines are skipped. An error names
// the line.
Result<std::vector<core::PointerPosition>> parsePointerList(std::string_view text);
// A regular file or a pipe (`--pointers <(...)`); the wait for a pipe's lines ends when stopRequested()
// says so.
Result<std::vector<core::PointerPosition>> readPointerList(const std::string& path,
                                                           const std::function<bool()>& stopRequested);

}  // namespace taliro::tools
