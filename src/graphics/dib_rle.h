#pragma once
// Run-length encoded bitmap pixels (RLE8 and RLE4), always stored bottom-up.
#include <cstdint>

#include "graphics/palette.h"
#include "graphics/picture_window.h"
#include "platform/byte_reader.h"
#include "platform/result.h"

namespace taliro::graphics {

// Pixels the runs skip (deltas, early line or bitmap ends) stay opaque black. Runs are clipped at the
// row end; a delta that leaves the picture or data that ends before the last row is an error. Only the
// window's part is made; the runs are read to their end whatever it is.
Result<ClippedPicture> decodeRle(ByteReader& reader, std::int64_t width, std::int64_t height,
                                 int bitsPerPixel, const Palette& palette, const PictureWindow& window);

}  // namespace taliro::graphics
