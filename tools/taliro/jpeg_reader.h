#pragma once
// libjpeg adapter for reading: a JPEG file's bytes to an RGB frame. A file that libjpeg only warns
// about (truncated, corrupt data) is refused rather than packed with grey rows.
#include <string_view>

#include "platform/result.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

bool looksLikeJpeg(std::string_view bytes);
Result<RgbImage> decodeJpeg(std::string_view bytes);

}  // namespace taliro::tools
