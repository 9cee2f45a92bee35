#pragma once
// An indexed tile as a GIF file: one image, a global colour table, LZW-compressed pixels. Lossless.
#include <cstdint>
#include <string>

#include "taliro/encoding/tile_palette.h"

namespace taliro::tools {

// The image at (left, top) of a logical screen that ends where it ends; the screen it leaves uncovered,
// and its transparent index if it has one, decode as transparent, so drawn over a picture they keep
// what is there.
std::string encodeGif(const IndexedTile& tile, std::int32_t left = 0, std::int32_t top = 0);

}  // namespace taliro::tools
