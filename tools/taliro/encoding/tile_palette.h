#pragma once
// What the format choice needs to know about a tile, found in one pass over its pixels: its colours
// and every pixel's index into them when there are at most 256, and how much of it is flat; and the
// part of it that changed since the last frame, indexed the same way.
#include <cstdint>
#include <optional>
#include <vector>

#include "taliro/encoding/frame_view.h"

namespace taliro::tools {

inline constexpr std::size_t maxPaletteColours = 256;

struct IndexedTile {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> colours;  // 0x00RRGGBB, at most maxPaletteColours, in order of first use
  std::vector<std::uint8_t> indices;   // one per pixel, rows top to bottom
  int transparentIndex = -1;           // the colour that stands for "keep what is there", if any
};

struct TileAnalysis {
  std::optional<IndexedTile> indexed;  // none above maxPaletteColours colours
  // The share of pixels equal to their left neighbour: near 1 for text and flat areas, near 0 for
  // photos.
  double flatShare = 0;
};

TileAnalysis analyseTile(const FrameView& tile);

// The part of a tile that differs from the same tile of the previous frame, as indexed pixels to draw
// over it: the box around the differing pixels (relative to the tile), with the pixels inside it that
// did not change transparent. None when nothing differs, the box holds more than maxBoxPixels or the
// differing pixels need more than 255 colours.
struct ChangedArea {
  PixelRect box;
  IndexedTile indexed;
};
std::optional<ChangedArea> changedAreaOf(const FrameView& previous, const FrameView& current,
                                         std::size_t maxBoxPixels);

// The same pixels with the colours in another order (attempt 0 keeps the order): the bytes of a
// palette format change with it, which is how a tile whose bytes hold a separator is encoded again.
IndexedTile withColoursReordered(const IndexedTile& tile, int attempt);

}  // namespace taliro::tools
