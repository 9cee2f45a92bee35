#pragma once
// A frame as the tool handles it: 8-bit RGB, rows top to bottom, no padding.
#include <cstdint>
#include <vector>

#include "graphics/picture.h"
#include "graphics/pixel_rows.h"

namespace taliro::tools {

// Caps checked before any frame buffer is allocated: a frame is at most as large as the player's panel,
// and holds no more pixels than any decoded picture may.
inline constexpr std::int64_t maxFrameSide = graphics::maxPanelSide;
inline constexpr std::int64_t maxFramePixels = graphics::maxDecodedPixels;

struct RgbImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<unsigned char> pixels;  // width * height * 3 bytes

  static constexpr int channels = 3;
  const unsigned char* row(std::int32_t y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) * channels;
  }
  unsigned char* row(std::int32_t y) {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) * channels;
  }
};

struct PixelRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const PixelRect&) const = default;
};

inline bool fitsFrameLimits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= maxFrameSide && height <= maxFrameSide &&
         width * height <= maxFramePixels;
}

inline bool insideImage(const RgbImage& image, PixelRect rect) {
  return rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.x <= image.width &&
         image.width - rect.x >= rect.width && rect.y <= image.height && image.height - rect.y >= rect.height;
}

// The rows of a rectangle that lies inside the image, for the encoder.
inline graphics::PixelRows rowsOf(const RgbImage& image, PixelRect rect) {
  return {.firstRow = image.row(rect.y) + static_cast<std::size_t>(rect.x) * RgbImage::channels,
          .strideBytes = static_cast<std::size_t>(image.width) * RgbImage::channels,
          .width = rect.width,
          .height = rect.height,
          .layout = graphics::PixelLayout::rgb24};
}

// The colour channels of a decoded picture; alpha is dropped.
inline RgbImage rgbImageOf(const graphics::Picture& picture) {
  RgbImage image{picture.width(), picture.height(), {}};
  image.pixels.reserve(static_cast<std::size_t>(picture.pixelCount()) * RgbImage::channels);
  for (graphics::Pixel p : picture.pixels()) {
    image.pixels.push_back(graphics::redOf(p));
    image.pixels.push_back(graphics::greenOf(p));
    image.pixels.push_back(graphics::blueOf(p));
  }
  return image;
}

}  // namespace taliro::tools
