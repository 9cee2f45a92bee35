#include "taliro/encoding/tile_diff.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace taliro::tools {
namespace {

// The column (or row) of the grid a pixel lies in: the last one takes the remainder.
std::int32_t gridIndexOf(std::int32_t pixel, std::int32_t tileSide, std::int32_t count) {
  return std::min(pixel / tileSide, count - 1);
}

// The sum of absolute channel differences of rows of rect, from the first, until it passes limit.
std::uint64_t differenceSum(const FrameView& a, const FrameView& b, PixelRect rect, std::uint64_t limit) {
  const std::size_t step = bytesPerPixel(a.layout);
  const std::size_t offset = static_cast<std::size_t>(rect.x) * step;
  std::uint64_t sum = 0;
  for (std::int32_t y = rect.y; y < rect.y + rect.height && sum <= limit; ++y) {
    const std::uint8_t* p = rowOf(a, y) + offset;
    const std::uint8_t* q = rowOf(b, y) + offset;
    std::uint32_t row = 0;
    for (std::int32_t x = 0; x < rect.width; ++x, p += step, q += step) {
      for (int channel = 0; channel < 3; ++channel)
        row += static_cast<std::uint32_t>(std::abs(p[channel] - q[channel]));
    }
    sum += row;
  }
  return sum;
}

std::uint64_t channelCount(PixelRect rect) {
  return static_cast<std::uint64_t>(rect.width) * static_cast<std::uint64_t>(rect.height) * 3;
}

constexpr std::int32_t blockSide = 16;

bool someBlockDiffers(const FrameView& a, const FrameView& b, PixelRect rect, double threshold) {
  for (std::int32_t top = rect.y; top < rect.y + rect.height; top += blockSide) {
    for (std::int32_t left = rect.x; left < rect.x + rect.width; left += blockSide) {
      const PixelRect block{left, top, std::min(blockSide, rect.x + rect.width - left),
                            std::min(blockSide, rect.y + rect.height - top)};
      const auto limit = static_cast<std::uint64_t>(threshold * static_cast<double>(channelCount(block)));
      if (differenceSum(a, b, block, limit) > limit) return true;
    }
  }
  return false;
}

}  // namespace

PixelRect tileRect(std::int32_t tileNumber, std::int32_t frameWidth, std::int32_t frameHeight) {
  const core::TileArea area = core::tileArea(tileNumber, frameWidth, frameHeight);
  return {area.x, area.y, area.width, area.height};
}

bool sameTile(const FrameView& a, const FrameView& b, PixelRect rect) {
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * bytesPerPixel(a.layout);
  const std::size_t offset = static_cast<std::size_t>(rect.x) * bytesPerPixel(a.layout);
  for (std::int32_t y = rect.y; y < rect.y + rect.height; ++y) {
    if (std::memcmp(rowOf(a, y) + offset, rowOf(b, y) + offset, rowBytes) != 0) return false;
  }
  return true;
}

bool tileChanged(const FrameView& a, const FrameView& b, PixelRect rect, double threshold) {
  if (sameTile(a, b, rect)) return false;
  return threshold <= 0 || someBlockDiffers(a, b, rect, threshold);
}

double meanTileDifference(const FrameView& a, const FrameView& b, PixelRect rect) {
  return static_cast<double>(differenceSum(a, b, rect, UINT64_MAX)) / static_cast<double>(channelCount(rect));
}

TileSet tilesTouching(const std::vector<PixelRect>& areas, std::int32_t frameWidth,
                      std::int32_t frameHeight) {
  const core::TileSize size = core::tileSizeOf(frameWidth, frameHeight);
  TileSet tiles;
  for (const PixelRect& area : areas) {
    if (area.width <= 0 || area.height <= 0) continue;
    const std::int32_t firstColumn = gridIndexOf(area.x, size.width, core::tileColumns);
    const std::int32_t lastColumn = gridIndexOf(area.x + area.width - 1, size.width, core::tileColumns);
    const std::int32_t firstRow = gridIndexOf(area.y, size.height, core::tileRows);
    const std::int32_t lastRow = gridIndexOf(area.y + area.height - 1, size.height, core::tileRows);
    for (std::int32_t row = firstRow; row <= lastRow; ++row) {
      for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
        tiles.set(static_cast<std::size_t>(row * core::tileColumns + column));
      }
    }
  }
  return tiles;
}

}  // namespace taliro::tools
