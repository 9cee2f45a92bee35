/*
 * Builds the clipped pictures that decoders return and turns them back into whole ones. create and
 * createUnfilled intersect the window with the picture, allocate that part alone and record its
 * offset beside the full size; cut takes the part from a finished picture, and whole puts it back
 * in place.
 */
#include "graphics/picture_window.h"

#include <algorithm>

namespace taliro::graphics {

Result<ClippedPicture> ClippedPicture::create(std::int64_t width, std::int64_t height,
                                              const PictureWindow& window, Pixel fill) {
  const WindowPart inside = partInWindow(width, height, window);
  Result<Picture> part = Picture::create(inside.width, inside.height, fill);
  if (!part) return part.error();
  // Picture::create is given the part's size, not the full one, so the caller must have checked
  // width and height before these casts.
  ClippedPicture clipped{std::move(part).value(),
                         inside.x,
                         inside.y,
                         {static_cast<int>(width), static_cast<int>(height), false}};
  clipped.setOpaque(alphaOf(fill) == 0xFF);
  return clipped;
}

Result<ClippedPicture> ClippedPicture::createUnfilled(std::int64_t width, std::int64_t height,
                                                      const PictureWindow& window) {
  const WindowPart inside = partInWindow(width, height, window);
  Result<Picture> part = Picture::createUnfilled(inside.width, inside.height);
  if (!part) return part.error();
  return ClippedPicture{
      std::move(part).value(), inside.x, inside.y, {static_cast<int>(width), static_cast<int>(height), true}};
}

Result<ClippedPicture> ClippedPicture::cut(Picture whole, const PictureWindow& window) {
  const PictureShape shape = whole.shape();
  const WindowPart inside = partInWindow(whole.width(), whole.height(), window);
  // A window over the full picture costs no copy: the pixels move into the result.
  if (inside.width == whole.width() && inside.height == whole.height()) {
    return ClippedPicture{std::move(whole), 0, 0, shape};
  }
  Result<ClippedPicture> clipped = create(whole.width(), whole.height(), window, 0);
  if (!clipped) return clipped;
  for (int y = 0; y < inside.height; ++y) {
    std::copy_n(whole.row(inside.y + y) + inside.x, inside.width, clipped->part.row(y));
  }
  // create was given a fill of alpha 0 and marked the result transparent; the source's own flag
  // replaces that.
  clipped->setOpaque(shape.opaque);
  return clipped;
}

Result<Picture> ClippedPicture::whole() && {
  if (part.width() == shape.width && part.height() == shape.height) return std::move(part);
  Result<Picture> picture = Picture::create(shape.width, shape.height, 0);
  if (!picture) return picture;
  // The loop's y hides the member, hence this->y: with an offset of 5, part row 2 goes to row 7.
  for (int y = 0; y < part.height(); ++y)
    std::copy_n(part.row(y), part.width(), picture->row(this->y + y) + x);
  picture->setHasTransparency(!shape.opaque);
  return picture;
}

// The same fact is kept in two places with opposite meaning, so both are set together.
void ClippedPicture::setOpaque(bool opaque) {
  shape.opaque = opaque;
  part.setHasTransparency(!opaque);
}

}  // namespace taliro::graphics
