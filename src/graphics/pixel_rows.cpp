/*
 * Describes a picture's pixels as rows without copying them; the stride follows the full picture's
 * width even for a narrower rectangle, so 100 pixels across step 400 bytes.
 */
#include "graphics/pixel_rows.h"

namespace taliro::graphics {

PixelRows rowsOf(const Picture& picture, int x, int y, int width, int height) {
  return {.firstRow = reinterpret_cast<const std::uint8_t*>(picture.row(y) + x),
          .strideBytes = static_cast<std::size_t>(picture.width()) * sizeof(Pixel),
          .width = width,
          .height = height,
          .layout = PixelLayout::picture32};
}

PixelRows rowsOf(const Picture& picture) {
  return rowsOf(picture, 0, 0, picture.width(), picture.height());
}

}  // namespace taliro::graphics
