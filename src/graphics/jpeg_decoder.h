#pragma once
// Decoder for JPEG picture data held in memory.
#include <cstdint>
#include <span>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data);

}  // namespace taliro::graphics
