#pragma once
// libpng adapter: a PNG file's bytes to an RGB frame. Transparency is laid over white.
#include <string_view>

#include "platform/result.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

bool looksLikePng(std::string_view bytes);
Result<RgbImage> decodePng(std::string_view bytes);

}  // namespace taliro::tools
