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
  return {toInt32(column * size.width), toInt32(row * size.height)};
}

}  // namespace taliro::core
