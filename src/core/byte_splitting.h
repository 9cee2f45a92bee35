#pragma once
// Cutting byte data at a separator. The scan runs from the start, occurrences never overlap, empty inner
// pieces count, a separator at the very end gives no empty last piece, and empty data give no pieces.
// The pieces are views into data: they live as long as data does.
#include <string_view>
#include <vector>

#include "core/separator_search.h"

namespace taliro::core {

// An empty separator never matches: non-empty data are then one piece.
std::vector<std::string_view> splitBytes(std::string_view data, std::string_view separator);

}  // namespace taliro::core
