#pragma once
// Device-independent bitmaps, the body of both BMP files and the images inside ICO and CUR files.
#include <cstdint>
#include <optional>
#include <span>

#include "graphics/picture_window.h"
#include "platform/result.h"

namespace taliro::graphics {

enum class DibUse {
  bitmapFile,  // opaque: a 32-bit bitmap's fourth byte is ignored
  iconImage,   // height counts colour rows plus mask rows; an AND mask (or 32-bit alpha) gives transparency
};

// dib starts at the information header. pixelOffset is where the pixel rows begin inside dib; without it
// they follow the colour table directly. Only the window's part is made.
Result<ClippedPicture> decodeDib(std::span<const std::uint8_t> dib, std::optional<std::uint64_t> pixelOffset,
                                 DibUse use, const PictureWindow& window);

}  // namespace taliro::graphics
