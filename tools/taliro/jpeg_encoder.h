#pragma once
// libjpeg adapter for writing: one rectangle of a frame as a baseline JPEG file.
#include <cstdint>
#include <string>

#include "platform/result.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

struct PixelRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

inline constexpr int minJpegQuality = 1;
inline constexpr int maxJpegQuality = 100;

// The rectangle must lie inside the image; quality runs from 1 to 100.
Result<std::string> encodeJpeg(const RgbImage& image, PixelRect rect, int quality);

}  // namespace taliro::tools
