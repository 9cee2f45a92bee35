#pragma once
// Where the latest picture of each tile lies in a recording being written. A last frame without tiles
// would not count as a frame, so it gets one of them once more: the latest picture of a tile is what
// that tile shows already, so drawing it again changes nothing. The smallest one is taken.
#include <array>
#include <cstdint>
#include <optional>

#include "core/tile_grid.h"

namespace taliro::tools {

struct StoredPicture {
  std::int32_t tileNumber = 0;
  std::uint64_t offset = 0;  // in the file
  std::uint64_t size = 0;
};

class LatestPictures {
 public:
  void stored(const StoredPicture& picture);
  // The smallest latest picture (of the lowest tile number among equals); none before the first.
  std::optional<StoredPicture> smallest() const;

 private:
  std::array<StoredPicture, core::tileCount> latest_{};  // size 0: nothing stored yet
};

}  // namespace taliro::tools
