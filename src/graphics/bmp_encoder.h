#pragma once
// Rows of pixels as an uncompressed BMP file: bottom-up rows, blue-green-red, padded to 4 bytes. The
// panel's screenshot and the tools' lossless tiles.
#include <string>

#include "graphics/pixel_rows.h"

namespace taliro::graphics {

// A complete file image at 24 bits per pixel; empty when the rows are too large for the format's 32-bit
// sizes or the memory cannot be had. Alpha is dropped.
std::string encodeBmp24(const PixelRows& rows);
// The same at 32 bits per pixel with the unused fourth byte at 0xFF: no four equal bytes and no "<lei>"
// fit in it, so the file never holds a recording's separator.
std::string encodeBmp32(const PixelRows& rows);

}  // namespace taliro::graphics
