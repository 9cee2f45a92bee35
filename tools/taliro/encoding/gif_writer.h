#pragma once
// An indexed tile as a GIF file: one image, a global colour table, LZW-compressed pixels. Lossless.
#include <string>

#include "taliro/encoding/tile_palette.h"

namespace taliro::tools {

std::string encodeGif(const IndexedTile& tile);

}  // namespace taliro::tools
