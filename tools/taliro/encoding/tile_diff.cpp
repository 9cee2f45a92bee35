/*
 * Finds the tiles that changed, either by comparing the pixels of two frames or from a list of
 * changed areas. The pixel path begins with an exact byte comparison and, only for a positive
 * threshold, goes on to sums of absolute differences block by block, ending at the first block
 * over its limit. Both frames must share size and layout, since offsets and row lengths are worked
 * out from the first alone.
 */
#include "taliro/encoding/tile_diff.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace taliro::tools {
namespace {

// The column (or row) of the grid a pixel lies in: the last one takes the remainder.
std::int32_t gridIndexOf(std::int32_t pixel, std::int32_t tileSide, std::int32_t count) {
  // With tileSide 100 and count 10, pixel 1003 gives 10 and is held to 9. tileSide must not be 0.
  return std::min(pixel / tileSide, count - 1);
}

// The sum of absolute differences of a row's colour bytes. For pixel words the fourth byte of each
// pixel means nothing and is masked out. SSE2 sums sixteen bytes at a time where the machine has it.
std::uint64_t rowDifference(const std::uint8_t* p, const std::uint8_t* q, std::size_t bytes, bool words) {
  std::uint64_t sum = 0;
  std::size_t at = 0;
#if defined(__SSE2__)
  // Sixteen bytes hold four whole pixel words, so the mask keeps falling on their fourth bytes;
  // 3-byte pixels keep every byte.
  const __m128i mask = words ? _mm_set1_epi32(0x00FFFFFF) : _mm_set1_epi8(-1);
  __m128i total = _mm_setzero_si128();
  for (; at + 16 <= bytes; at += 16) {
    const __m128i x = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), mask);
    const __m128i y = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + at)), mask);
    total = _mm_add_epi64(total, _mm_sad_epu8(x, y));
  }
  // _mm_sad_epu8 leaves one sum in each half of the register, so the two halves are added.
  sum = static_cast<std::uint64_t>(_mm_cvtsi128_si64(total)) +
        static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
#endif
  for (; at < bytes; ++at) {
    if (!words || at % 4 != 3) sum += static_cast<std::uint64_t>(std::abs(p[at] - q[at]));
  }
  return sum;
}

// The sum of absolute channel differences of rows of rect, from the first, until it passes limit.
std::uint64_t differenceSum(const FrameView& a, const FrameView& b, PixelRect rect, std::uint64_t limit) {
  const std::size_t step = bytesPerPixel(a.layout);
  const std::size_t offset = static_cast<std::size_t>(rect.x) * step;
  const std::size_t bytes = static_cast<std::size_t>(rect.width) * step;
  const bool words = a.layout == PixelLayout::picture32;
  std::uint64_t sum = 0;
  // A sum past limit ends the loop early; it is then only partial, but enough to show that limit
  // was passed.
  for (std::int32_t y = rect.y; y < rect.y + rect.height && sum <= limit; ++y) {
    sum += rowDifference(rowOf(a, y) + offset, rowOf(b, y) + offset, bytes, words);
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
      // Rounding down loses nothing, as the sums are whole numbers: at threshold 1.5 a full block
      // has 768 channels and a limit of 1152, so 1153 is the first sum that counts.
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
  // With this limit the sum never stops early, which a mean needs. rect must not be empty, or the
  // divisor is zero.
  return static_cast<double>(differenceSum(a, b, rect, UINT64_MAX)) / static_cast<double>(channelCount(rect));
}

TileSet tilesTouching(const std::vector<PixelRect>& areas, std::int32_t frameWidth,
                      std::int32_t frameHeight) {
  const core::TileSize size = core::tileSizeOf(frameWidth, frameHeight);
  TileSet tiles;
  for (const PixelRect& area : areas) {
    // An empty area has to be left out here: at x 50 with width 0 the last pixel would be 49, and
    // its tile would still be marked.
    if (area.width <= 0 || area.height <= 0) continue;
    const std::int32_t firstColumn = gridIndexOf(area.x, size.width, core::tileColumns);
    // Uses the last pixel inside the area, so that one ending on a tile's edge does not mark the
    // next tile: x 0 and width 100 reach pixel 99, still column 0 of 100-pixel tiles.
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
