#pragma once
// Cutting byte data at a separator. The scan runs from the start, occurrences never overlap, empty inner
// pieces count, a separator at the very end gives no empty last piece, and empty data give no pieces.
// The pieces are views into data: they live as long as data does.
#include <string_view>
#include <vector>

namespace taliro::core {

// An empty separator never matches: non-empty data are then one piece.
std::vector<std::string_view> splitBytes(std::string_view data, std::string_view separator);

// Where the first occurrence of separator begins, or npos. The search that splitBytes uses.
std::size_t findBytes(std::string_view data, std::string_view separator, std::size_t from = 0);

}  // namespace taliro::core
