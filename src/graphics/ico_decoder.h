#pragma once
// Decoder for ICO and CUR picture data held in memory.
#include <cstdint>
#include <span>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

Result<Picture> decodeIco(std::span<const std::uint8_t> data);

}  // namespace taliro::graphics
