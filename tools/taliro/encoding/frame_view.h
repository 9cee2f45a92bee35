#pragma once
// A frame's pixels as the encoder reads them, without owning them: graphics' pixel rows for the
// whole frame. Decoded pictures come as 3-byte RGB, the screen as 4-byte words in our raster's
// layout (blue, green, red, and a fourth byte that means nothing).
#include <cstddef>
#include <cstdint>

#include "graphics/pixel_rows.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

using FrameView = graphics::PixelRows;
using graphics::PixelLayout;

inline std::size_t bytesPerPixel(PixelLayout layout) {
  return layout == PixelLayout::rgb24 ? 3 : 4;
}

inline const std::uint8_t* rowOf(const FrameView& frame, std::int32_t y) {
  return frame.firstRow + static_cast<std::size_t>(y) * frame.strideBytes;
}

// The rows of a rectangle that lies inside the frame.
inline FrameView rowsOf(const FrameView& frame, PixelRect rect) {
  return {.firstRow = rowOf(frame, rect.y) + static_cast<std::size_t>(rect.x) * bytesPerPixel(frame.layout),
          .strideBytes = frame.strideBytes,
          .width = rect.width,
          .height = rect.height,
          .layout = frame.layout};
}

inline FrameView viewOf(const RgbImage& image) {
  return rowsOf(image, {0, 0, image.width, image.height});
}

}  // namespace taliro::tools
