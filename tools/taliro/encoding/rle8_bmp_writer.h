#pragma once
// An indexed tile as a BMP file run-length encoded at 8 bits per pixel: lossless, and small for flat
// areas. Any tile at 24 or 32 bits per pixel is graphics' encodeBmp24 and encodeBmp32.
#include <string>

#include "taliro/encoding/tile_palette.h"

namespace taliro::tools {

std::string encodeRle8Bmp(const IndexedTile& tile);

}  // namespace taliro::tools
