/*
 * Puts a GIF frame on its logical screen and turns its colour indices into pixels. The checked
 * placement sizes the clipped picture, which the painter then fills row by row. Finishing comes
 * after the last row, because it reads the transparency flag the rows have gathered.
 */
#include "graphics/gif_screen.h"

#include <algorithm>

namespace taliro::graphics {

Result<GifPlacement> placeGifFrame(GifPlacement p) {
  // One zero side is enough: a 20x10 frame on a 0x50 screen gets a 20x10 screen, and its offset is
  // dropped so that it still fits.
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

Result<ClippedPicture> createGifScreen(const GifPlacement& p, const PictureWindow& window) {
  const WindowPart frame = partInWindow(p.screenWidth, p.screenHeight, {p.left, p.top, p.width, p.height});
  const WindowPart shown = partInWindow(p.screenWidth, p.screenHeight, window);
  const std::int64_t left = std::max(frame.x, shown.x), top = std::max(frame.y, shown.y);
  const std::int64_t right = std::min(frame.x + frame.width, shown.x + shown.width);
  const std::int64_t bottom = std::min(frame.y + frame.height, shown.y + shown.height);
  return ClippedPicture::create(p.screenWidth, p.screenHeight, {left, top, right - left, bottom - top}, 0);
}

// Every row of the frame on the screen is looked at for transparency; only the part's pixels are written.
void GifScreenPainter::paintRow(std::int64_t frameRow, const std::uint8_t* indices) {
  const GifPlacement& p = placement_;
  const std::int64_t y = p.top + frameRow;
  if (y >= p.screenHeight) return;
  // The inner min keeps the count from going negative: on a screen 100 wide, a 20-wide frame at 90
  // shows 10 pixels, at 120 none.
  const std::int64_t visible = std::min(p.width, p.screenWidth - std::min(p.left, p.screenWidth));
  if (!sawTransparent_ && transparentIndex_ >= 0 && transparentIndex_ <= 0xFF) {
    sawTransparent_ = std::find(indices, indices + visible, transparentIndex_) != indices + visible;
  }
  const WindowPart part{screen_.x, screen_.y, screen_.part.width(), screen_.part.height()};
  // Must stay below the transparency search, since rows outside the part still decide whether the
  // picture is opaque.
  if (!part.holdsRow(y)) return;
  const std::int64_t first = std::max<std::int64_t>(part.x, p.left);
  const std::int64_t last = std::min<std::int64_t>(part.x + part.width, p.left + visible);
  for (std::int64_t x = first; x < last; ++x) {
    const std::uint8_t index = indices[x - p.left];
    screen_.at(x, y) = index == transparentIndex_ ? 0 : palette_[index];
  }
}

void GifScreenPainter::finish() {
  const GifPlacement& p = placement_;
  // A 90-wide frame on a 100-wide screen leaves ten transparent columns, so it cannot count as
  // opaque.
  const bool covered = p.left == 0 && p.top == 0 && p.width >= p.screenWidth && p.height >= p.screenHeight;
  screen_.setOpaque(!sawTransparent_ && covered);
}

}  // namespace taliro::graphics
