#pragma once
// A frame's pixels as the video code reads them, without owning them: 3-byte R,G,B (decoded pictures,
// frame files) or 4-byte B,G,R,X (our Picture raster in memory). Rows lie `stride` bytes apart.
#include <cstddef>
#include <cstdint>

namespace taliro::tools::video {

enum class PixelOrder { rgb24, bgrx32 };

struct FramePixels {
  const unsigned char* pixels = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::size_t stride = 0;
  PixelOrder order = PixelOrder::rgb24;
};

}  // namespace taliro::tools::video
