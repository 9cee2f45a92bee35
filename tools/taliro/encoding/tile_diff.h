#pragma once
// Which tiles of a frame changed since the previous one. The grid is the player's: tile size is the
// frame size over ten, truncated, and the last column and row reach to the frame's right and bottom
// edges, so every pixel belongs to exactly one tile.
#include <cstdint>
#include <vector>

#include "core/tile_grid.h"
#include "taliro/encoding/frame_view.h"

namespace taliro::tools {

// The smallest frame whose tiles are all at least one pixel a side.
inline constexpr std::int32_t minFrameSide = core::tileColumns;

// The pixel rectangle of tile tileNumber (1 to 100) in a frame of the given size.
PixelRect tileRect(std::int32_t tileNumber, std::int32_t frameWidth, std::int32_t frameHeight);

// Whether the pixels inside rect are the same in both frames (of equal size and layout).
bool sameTile(const FrameView& a, const FrameView& b, PixelRect rect);

// Whether the mean absolute difference of the colour channels inside rect (0 to 255) exceeds
// threshold; a threshold of 0 counts any difference. Decoded video needs a threshold: its codec's
// noise changes pixels of tiles that did not change.
bool tileChanged(const FrameView& a, const FrameView& b, PixelRect rect, double threshold);
// The mean absolute difference itself, for measuring noise.
double meanTileDifference(const FrameView& a, const FrameView& b, PixelRect rect);

}  // namespace taliro::tools
