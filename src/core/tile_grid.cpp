#include "recording/tile_grid.h"

#include <cmath>

#include "runtime/number_conversion.h"

namespace taliro::recording {

TileSize tileSizeOf(std::int32_t frameWidth, std::int32_t frameHeight) {
  return {runtime::toInt32(frameWidth / static_cast<double>(tileColumns)),
          runtime::toInt32(frameHeight / static_cast<double>(tileRows))};
}

TileOrigin tileOrigin(std::int32_t tileNumber, TileSize size) {
  const double index = tileNumber - 1.0;
  const double column = std::fmod(index, static_cast<double>(tileColumns));
  const double row = std::floor(index / tileColumns);
  return {runtime::toInt32(column * size.width), runtime::toInt32(row * size.height)};
}

}  // namespace taliro::recording
