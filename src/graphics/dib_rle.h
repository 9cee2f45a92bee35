#pragma once
// Run-length encoded bitmap pixels (RLE8 and RLE4), always stored bottom-up.
#include <cstdint>

#include "graphics/byte_reader.h"
#include "graphics/palette.h"
#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

// Pixels the runs skip (deltas, early line or bitmap ends) stay opaque black. A run that would leave the
// picture is an error, not clipped: the data is damaged and the rest of it cannot be trusted.
Result<Picture> decodeRle(ByteReader& reader, std::int64_t width, std::int64_t height, int bitsPerPixel,
                          const Palette& palette);

}  // namespace taliro::graphics
