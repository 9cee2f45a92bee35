#pragma once
// A frame's pixels as the encoder reads them, without owning them: decoded pictures come as 3-byte RGB,
// the screen as 4-byte B,G,R,X (the X server's usual 24-bit layout). Rows lie `stride` bytes apart.
#include <cstddef>
#include <cstdint>

#include "taliro/rgb_image.h"

namespace taliro::tools {

enum class PixelLayout { rgb, bgrx };

struct FrameView {
  const unsigned char* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::size_t stride = 0;  // bytes from one row to the next
  PixelLayout layout = PixelLayout::rgb;

  std::size_t bytesPerPixel() const { return layout == PixelLayout::rgb ? 3 : 4; }
  const unsigned char* row(std::int32_t y) const { return pixels + static_cast<std::size_t>(y) * stride; }
};

inline FrameView viewOf(const RgbImage& image) {
  return {image.pixels.data(), image.width, image.height,
          static_cast<std::size_t>(image.width) * RgbImage::channels, PixelLayout::rgb};
}

struct PointerPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

}  // namespace taliro::tools
