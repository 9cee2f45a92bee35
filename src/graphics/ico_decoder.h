#pragma once
// Decoder for ICO and CUR picture data held in memory.
#include <cstdint>
#include <span>

#include "graphics/picture_window.h"
#include "platform/result.h"

namespace taliro::graphics {

Result<ClippedPicture> decodeIco(std::span<const std::uint8_t> data, const PictureWindow& window);

}  // namespace taliro::graphics
