/*
 * Places numbered tiles by splitting the zero-based tile number into a column (remainder) and a
 * row (quotient), then scaling both by the truncated tile size.
 */
#include "core/tile_grid.h"

#include <cmath>

#include "core/number_conversion.h"

namespace taliro::core {

TileSize tileSizeOf(std::int32_t frameWidth, std::int32_t frameHeight) {
  return {toInt32(frameWidth / static_cast<double>(tileColumns)),
          toInt32(frameHeight / static_cast<double>(tileRows))};
}

TileOrigin tileOrigin(std::int32_t tileNumber, TileSize size) {
  const double index = tileNumber - 1.0;
  const double column = std::fmod(index, static_cast<double>(tileColumns));
  const double row = std::floor(index / tileColumns);
  // Tile 23 of a 1024 by 768 frame has index 22, so column 2 and row 2; with tiles of 102 by 76
  // its corner is at 204, 152.
  return {toInt32(column * size.width), toInt32(row * size.height)};
}

TileArea tileArea(std::int32_t tileNumber, std::int32_t frameWidth, std::int32_t frameHeight) {
  const TileSize size = tileSizeOf(frameWidth, frameHeight);
  const TileOrigin origin = tileOrigin(tileNumber, size);
  const double index = tileNumber - 1.0;
  const bool lastColumn = std::fmod(index, static_cast<double>(tileColumns)) == tileColumns - 1;
  const bool lastRow = std::floor(index / tileColumns) == tileRows - 1;
  const auto reach = [](std::int32_t edge, std::int32_t from) {
    // Subtracting in 64 bits avoids signed overflow before the result is narrowed.
    return static_cast<std::int32_t>(std::int64_t{edge} - from);
  };
  // In a frame 1024 wide, the last column starts at 918 and is 106 wide instead of 102.
  return {origin.x, origin.y, lastColumn ? reach(frameWidth, origin.x) : size.width,
          lastRow ? reach(frameHeight, origin.y) : size.height};
}

}  // namespace taliro::core
