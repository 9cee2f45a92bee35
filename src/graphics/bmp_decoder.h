#pragma once
// Decoder for BMP picture data held in memory.
#include <cstdint>
#include <span>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

Result<Picture> decodeBmp(std::span<const std::uint8_t> data);

}  // namespace taliro::graphics
