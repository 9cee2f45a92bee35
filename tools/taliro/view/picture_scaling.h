#pragma once
// The frame turned into the RGB rows the screen takes: scaled to a size by averaging the source pixels of
// an output pixel's area (smooth when shrinking, each pixel repeated when enlarging; beyond four source
// pixels a side, four spread evenly across it), or a part of it copied at its actual size.
#include <cstdint>
#include <vector>

#include "graphics/picture.h"

namespace taliro::tools::view {

// rgb receives width x height pixels of 3 bytes, rows top to bottom.
void scaledRgb(const graphics::Picture& source, int width, int height, std::vector<std::uint8_t>& rgb);
// The part of source at (x, y) of width x height, which must lie inside it.
void croppedRgb(const graphics::Picture& source, int x, int y, int width, int height,
                std::vector<std::uint8_t>& rgb);

}  // namespace taliro::tools::view
