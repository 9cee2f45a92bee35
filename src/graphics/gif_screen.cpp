/*
 * Settles where a GIF frame sits on its screen, then writes its colour indices there as pixels.
 * paintRow remembers whether a transparent index was shown, so finish must follow the last row.
 */
#include "graphics/gif_screen.h"

#include <algorithm>

namespace taliro::graphics {

Result<GifPlacement> placeGifFrame(GifPlacement p) {
  if (p.screenWidth == 0 || p.screenHeight == 0) {
    p.screenWidth = p.width;
    p.screenHeight = p.height;
    p.left = p.top = 0;
  }
  if (p.width <= 0 || p.height <= 0 || p.screenWidth <= 0 || p.screenHeight <= 0) {
    return makeError("GIF frame has no pixels");
  }
  if (!fitsPictureLimits(p.screenWidth, p.screenHeight)) return makeError("GIF too large");
  return p;
}

void GifScreenPainter::paintRow(std::int64_t frameRow, const std::uint8_t* indices) {
  const GifPlacement& p = placement_;
  const std::int64_t y = p.top + frameRow;
  if (y >= p.screenHeight) return;
  Pixel* out = screen_.row(static_cast<int>(y));
  // A 20-wide frame at left 90 on a 100-wide screen shows 10 columns; the inner min makes a left
  // past the edge give 0.
  const std::int64_t visible = std::min(p.width, p.screenWidth - std::min(p.left, p.screenWidth));
  for (std::int64_t x = 0; x < visible; ++x) {
    const bool clear = indices[x] == transparentIndex_;
    sawTransparent_ = sawTransparent_ || clear;
    out[p.left + x] = clear ? 0 : palette_[indices[x]];
  }
}

void GifScreenPainter::finish() {
  const GifPlacement& p = placement_;
  // Screen pixels the frame leaves bare count as transparency too.
  const bool covered = p.left == 0 && p.top == 0 && p.width >= p.screenWidth && p.height >= p.screenHeight;
  screen_.setHasTransparency(sawTransparent_ || !covered);
}

}  // namespace taliro::graphics
