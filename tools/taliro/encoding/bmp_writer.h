#pragma once
// Tiles as BMP files, both lossless: an indexed tile run-length encoded at 8 bits per pixel (small for
// flat areas), and any tile at 24 or 32 bits per pixel.
#include <string>

#include "taliro/encoding/frame_view.h"
#include "taliro/encoding/tile_palette.h"

namespace taliro::tools {

std::string encodeRle8Bmp(const IndexedTile& tile);

// 24 bits per pixel, the smaller; pixel data may hold a separator.
std::string encodeBmp24(const FrameView& tile);
// 32 bits per pixel with the unused fourth byte at 0xFF: no four equal bytes and no "<lei>" fit in
// it, so the file never holds a separator.
std::string encodeBmp32(const FrameView& tile);

}  // namespace taliro::tools
