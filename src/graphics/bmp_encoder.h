#pragma once
// The panel's content as a 24-bit BMP file: bottom-up rows, blue-green-red, padded to 4 bytes.
#include <string>

#include "graphics/picture.h"

namespace taliro::graphics {

// A complete file image; empty when the picture is too large for the format's 32-bit sizes or the memory
// cannot be had. Alpha is dropped.
std::string encodeBmp24(const Picture& picture);

}  // namespace taliro::graphics
