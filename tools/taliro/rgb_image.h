#pragma once
// A frame as the tool handles it: 8-bit RGB, rows top to bottom, no padding.
#include <cstdint>
#include <vector>

namespace taliro::tools {

// Caps checked before any frame buffer is allocated: the player's panel is at most 32,627 pixels a side,
// and 64 megapixels (192 MB of RGB) is far beyond any screen.
inline constexpr std::int64_t maxFrameSide = 32627;
inline constexpr std::int64_t maxFramePixels = std::int64_t{64} << 20;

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

inline bool fitsFrameLimits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= maxFrameSide && height <= maxFrameSide &&
         width * height <= maxFramePixels;
}

}  // namespace taliro::tools
