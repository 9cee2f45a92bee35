#pragma once
// Decoder for PCX picture data held in memory.
#include <cstdint>
#include <span>

#include "graphics/picture_window.h"
#include "platform/result.h"

namespace taliro::graphics {

Result<ClippedPicture> decodePcx(std::span<const std::uint8_t> data, const PictureWindow& window);

}  // namespace taliro::graphics
