#include "taliro/encoding/tile_diff.h"

#include <cstring>

namespace taliro::tools {

PixelRect tileRect(std::int32_t tileNumber, std::int32_t frameWidth, std::int32_t frameHeight) {
  const core::TileSize size = core::tileSizeOf(frameWidth, frameHeight);
  const core::TileOrigin origin = core::tileOrigin(tileNumber, size);
  const std::int32_t column = (tileNumber - 1) % core::tileColumns;
  const std::int32_t row = (tileNumber - 1) / core::tileColumns;
  const bool lastColumn = column == core::tileColumns - 1;
  const bool lastRow = row == core::tileRows - 1;
  return {origin.x, origin.y, lastColumn ? frameWidth - origin.x : size.width,
          lastRow ? frameHeight - origin.y : size.height};
}

bool sameTile(const FrameView& a, const FrameView& b, PixelRect rect) {
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * bytesPerPixel(a.layout);
  const std::size_t offset = static_cast<std::size_t>(rect.x) * bytesPerPixel(a.layout);
  for (std::int32_t y = rect.y; y < rect.y + rect.height; ++y) {
    if (std::memcmp(rowOf(a, y) + offset, rowOf(b, y) + offset, rowBytes) != 0) return false;
  }
  return true;
}

std::vector<std::int32_t> changedTiles(const FrameView* previous, const FrameView& current) {
  std::vector<std::int32_t> changed;
  for (std::int32_t tile = 1; tile <= core::tileCount; ++tile) {
    const PixelRect rect = tileRect(tile, current.width, current.height);
    if (previous == nullptr || !sameTile(*previous, current, rect)) changed.push_back(tile);
  }
  return changed;
}

}  // namespace taliro::tools
