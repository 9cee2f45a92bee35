#pragma once
// Which tiles of a frame changed since the previous one. The grid is the player's: tile size is the
// frame size over ten, truncated, and the last column and row reach to the frame's right and bottom
// edges, so every pixel belongs to exactly one tile.
#include <bitset>
#include <cstdint>
#include <vector>

#include "core/tile_grid.h"
#include "taliro/encoding/frame_view.h"

namespace taliro::tools {

// The smallest frame whose tiles are all at least one pixel a side.
inline constexpr std::int32_t minFrameSide = core::tileColumns;

using TileSet = std::bitset<core::tileCount>;  // bit k - 1 for tile k

// The pixel rectangle of tile tileNumber (1 to 100) in a frame of the given size.
PixelRect tileRect(std::int32_t tileNumber, std::int32_t frameWidth, std::int32_t frameHeight);

// Whether the pixels inside rect are the same in both frames (of equal size and layout).
bool sameTile(const FrameView& a, const FrameView& b, PixelRect rect);

// Whether the pixels inside rect differ: any difference at a threshold of 0, otherwise a mean absolute
// difference of the colour channels (0 to 255) above threshold in some 16x16 block of rect (blocks at
// its right and bottom edges may be smaller). Decoded pictures need a threshold: their codec's noise
// changes pixels of tiles that did not change. Blocks, not the whole tile, so that a small sharp change
// such as a blinking text cursor still counts.
bool tileChanged(const FrameView& a, const FrameView& b, PixelRect rect, double threshold);
// The mean absolute difference itself, for measuring noise.
double meanTileDifference(const FrameView& a, const FrameView& b, PixelRect rect);

// The tiles any of the areas (inside the frame) reaches into.
TileSet tilesTouching(const std::vector<PixelRect>& areas, std::int32_t frameWidth, std::int32_t frameHeight);

}  // namespace taliro::tools
