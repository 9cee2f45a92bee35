#pragma once
// Rows of pixels in memory, read without owning them: what the encoders take, from a picture of our
// raster or from 3-byte RGB rows.
#include <cstddef>
#include <cstdint>

#include "graphics/picture.h"

namespace taliro::graphics {

// How one pixel of the rows is laid out in memory.
enum class PixelLayout {
  rgb24,      // red, green, blue bytes
  picture32,  // a Pixel word of our raster (blue, green, red, alpha bytes); alpha is ignored
};

// A rectangle of pixels: width * height pixels, rows strideBytes apart from firstRow on.
struct PixelRows {
  const std::uint8_t* firstRow = nullptr;
  std::size_t strideBytes = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  PixelLayout layout = PixelLayout::rgb24;
};

// The rows of a rectangle of a picture; the caller keeps the rectangle inside the picture.
PixelRows rowsOf(const Picture& picture, int x, int y, int width, int height);
// The rows of the whole picture; no rows of an empty one.
PixelRows rowsOf(const Picture& picture);

}  // namespace taliro::graphics
