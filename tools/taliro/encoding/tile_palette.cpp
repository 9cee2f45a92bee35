/*
 * Turns tile pixels into palette indices, for a whole tile or for the box around what changed in
 * it, and can shuffle a finished palette without changing the picture. Both indexing paths bring
 * pixels of either layout to the same 0x00RRGGBB value and number new colours through a
 * ColourTable, which lives for one call and appends to the caller's colour list. Running out of
 * palette room is an ordinary result: no indexed tile comes back.
 */
#include "taliro/encoding/tile_palette.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace taliro::tools {
namespace {

// Open addressing over four times the most colours a palette holds; a slot holds colour | occupied.
class ColourTable {
 public:
  // The colour's index, or -1 once more than maxPaletteColours colours were seen.
  int indexOf(std::uint32_t rgb, std::vector<std::uint32_t>& colours) {
    // The occupied bit keeps black, which is 0, apart from a free slot; rgb itself must leave its
    // top byte clear.
    const std::uint32_t key = rgb | occupied;
    // The top ten bits of the product pick the slot, and a slot taken by another colour passes the
    // search on to the next. At most 256 of the 1024 slots fill, so a free one ends the search for
    // a new colour.
    for (std::uint32_t slot = (rgb * 2654435761u) >> (32 - slotBits);; slot = (slot + 1) & (slotCount - 1)) {
      if (keys_[slot] == key) return indices_[slot];
      if (keys_[slot] != 0) continue;
      // The 257th colour is refused, so an index is at most 255 and fits a byte. Entries already
      // in the caller's list count too, even those this table never saw.
      if (colours.size() == maxPaletteColours) return -1;
      keys_[slot] = key;
      indices_[slot] = static_cast<std::uint8_t>(colours.size());
      colours.push_back(rgb);
      return indices_[slot];
    }
  }

 private:
  static constexpr int slotBits = 10;
  static constexpr std::uint32_t slotCount = 1u << slotBits;
  static constexpr std::uint32_t occupied = 1u << 24;
  std::array<std::uint32_t, slotCount> keys_{};
  std::array<std::uint8_t, slotCount> indices_{};
};

template <PixelLayout layout>
std::uint32_t rgbAt(const std::uint8_t* pixel) {
  if constexpr (layout == PixelLayout::rgb24) {
    return (std::uint32_t{pixel[0]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[2];
  } else {
    return (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[0];
  }
}

// The colour bytes; the screen layout's fourth byte means nothing.
bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// The box around the pixels that differ; empty (width 0) when none does.
template <PixelLayout layout>
PixelRect differingBox(const FrameView& previous, const FrameView& current) {
  constexpr std::size_t step = layout == PixelLayout::rgb24 ? 3 : 4;
  std::int32_t left = current.width, right = -1, top = current.height, bottom = -1;
  for (std::int32_t y = 0; y < current.height; ++y) {
    const std::uint8_t* a = rowOf(previous, y);
    const std::uint8_t* b = rowOf(current, y);
    std::int32_t first = 0;
    while (first < current.width && samePixel(a + first * step, b + first * step)) ++first;
    // A row without differences leaves the box alone. In any other row the scan from the right
    // needs no bound, as it stops at first at the latest.
    if (first == current.width) continue;
    std::int32_t last = current.width - 1;
    while (samePixel(a + last * step, b + last * step)) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

template <PixelLayout layout>
std::optional<ChangedArea> changedArea(const FrameView& previous, const FrameView& current,
                                       std::size_t maxBoxPixels) {
  constexpr std::size_t step = layout == PixelLayout::rgb24 ? 3 : 4;
  const PixelRect box = differingBox<layout>(previous, current);
  const std::size_t boxPixels = static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height);
  if (box.width == 0 || boxPixels > maxBoxPixels) return std::nullopt;
  // Index 0 is the transparent one, written as black; the decoder never shows it.
  ChangedArea area{box, {box.width, box.height, {0}, {}, 0}};
  area.indexed.indices.reserve(boxPixels);
  // The table does not know the transparent entry, so a changed pixel that really is black gets an
  // index of its own, from 1 up, and is not taken for transparent.
  ColourTable table;
  for (std::int32_t y = box.y; y < box.y + box.height; ++y) {
    const std::uint8_t* a = rowOf(previous, y) + static_cast<std::size_t>(box.x) * step;
    const std::uint8_t* b = rowOf(current, y) + static_cast<std::size_t>(box.x) * step;
    for (std::int32_t x = 0; x < box.width; ++x, a += step, b += step) {
      if (samePixel(a, b)) {
        area.indexed.indices.push_back(0);
        continue;
      }
      const int index = table.indexOf(rgbAt<layout>(b), area.indexed.colours);
      if (index < 0) return std::nullopt;
      area.indexed.indices.push_back(static_cast<std::uint8_t>(index));
    }
  }
  return area;
}

template <PixelLayout layout>
TileAnalysis analyse(const FrameView& tile) {
  constexpr std::size_t step = layout == PixelLayout::rgb24 ? 3 : 4;
  ColourTable table;
  IndexedTile indexed{tile.width, tile.height, {}, {}, -1};
  indexed.indices.resize(static_cast<std::size_t>(tile.width) * static_cast<std::size_t>(tile.height));
  bool fits = true;
  std::size_t flat = 0, at = 0;
  for (std::int32_t y = 0; y < tile.height; ++y) {
    const std::uint8_t* pixel = rowOf(tile, y);
    std::uint32_t left = rgbAt<layout>(pixel) ^ 1u;  // never equal to the first pixel
    int leftIndex = 0;
    for (std::int32_t x = 0; x < tile.width; ++x, pixel += step, ++at) {
      const std::uint32_t rgb = rgbAt<layout>(pixel);
      // A pixel equal to its left neighbour reuses leftIndex without a lookup. Once the colours no
      // longer fit, indices are not stored any more, but the scan goes on because flat must cover
      // the whole tile.
      if (rgb == left) {
        ++flat;
      } else if (fits) {
        leftIndex = table.indexOf(rgb, indexed.colours);
        fits = leftIndex >= 0;
      }
      if (fits) indexed.indices[at] = static_cast<std::uint8_t>(leftIndex);
      left = rgb;
    }
  }
  TileAnalysis analysis;
  // The first pixel of a row never counts as flat, so a one-colour tile 64 pixels wide gets 63/64,
  // not 1. The tile must not be empty.
  analysis.flatShare = static_cast<double>(flat) / static_cast<double>(indexed.indices.size());
  if (fits) analysis.indexed = std::move(indexed);
  return analysis;
}

}  // namespace

TileAnalysis analyseTile(const FrameView& tile) {
  return tile.layout == PixelLayout::rgb24 ? analyse<PixelLayout::rgb24>(tile)
                                           : analyse<PixelLayout::picture32>(tile);
}

std::optional<ChangedArea> changedAreaOf(const FrameView& previous, const FrameView& current,
                                         std::size_t maxBoxPixels) {
  return current.layout == PixelLayout::rgb24
             ? changedArea<PixelLayout::rgb24>(previous, current, maxBoxPixels)
             : changedArea<PixelLayout::picture32>(previous, current, maxBoxPixels);
}

// Colour i moves to (i * stride + attempt) mod count, with a stride coprime to count: a different
// neighbour for most colours at every attempt.
IndexedTile withColoursReordered(const IndexedTile& tile, int attempt) {
  const std::size_t count = tile.colours.size();
  if (attempt == 0 || count < 2) return tile;
  // Four colours at attempt 1 take stride 3: colours 0, 1, 2 and 3 move to 1, 0, 3 and 2. Six
  // colours reject 3 and take 5. A stride sharing a factor with count would send two colours to
  // one slot and lose one of them.
  std::size_t stride = 2 * static_cast<std::size_t>(attempt) + 1;
  while (std::gcd(stride, count) != 1) stride += 2;
  std::array<std::uint8_t, maxPaletteColours> slotOf{};
  IndexedTile moved{tile.width, tile.height, std::vector<std::uint32_t>(count), {}, -1};
  for (std::size_t i = 0; i < count; ++i) {
    slotOf[i] = static_cast<std::uint8_t>((i * stride + static_cast<std::size_t>(attempt)) % count);
    moved.colours[slotOf[i]] = tile.colours[i];
  }
  // The transparent colour moves like the others, so its index has to follow, or another colour's
  // pixels would turn transparent.
  if (tile.transparentIndex >= 0)
    moved.transparentIndex = slotOf[static_cast<std::size_t>(tile.transparentIndex)];
  moved.indices.reserve(tile.indices.size());
  for (std::uint8_t index : tile.indices) moved.indices.push_back(slotOf[index]);
  return moved;
}

}  // namespace taliro::tools
