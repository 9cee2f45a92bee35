#pragma once
// Finding the recording's separators in large byte data at close to the speed of reading it: 16 bytes
// are tested at a time for the separator's first two bytes, and only where both match is the rest
// compared. On picture data a two-byte pair turns up about once in 64 KB, against once in 256 bytes for
// a single byte, so the scan hardly ever stops.
#include <cstddef>
#include <string_view>

namespace taliro::core {

// Where the first occurrence of separator at or after from begins, or npos. An empty separator never
// matches.
std::size_t findBytes(std::string_view data, std::string_view separator, std::size_t from = 0);

// The first occurrence at or after from of either of two separators: where it begins and which one it
// is (0 for first, 1 for second), or npos. Where both begin at the same place, first wins.
struct SeparatorHit {
  std::size_t at = std::string_view::npos;
  int which = 0;
};
SeparatorHit findEither(std::string_view data, std::string_view first, std::string_view second,
                        std::size_t from = 0);

}  // namespace taliro::core
