#pragma once
// A colour table of up to 256 entries; decoders fill unused entries so that any byte indexes it safely.
#include <array>

#include "graphics/picture.h"

namespace taliro::graphics {

using Palette = std::array<Pixel, 256>;

}  // namespace taliro::graphics
