/*
 * Gives a picture its pixel memory and keeps size, buffer and capacity in step. Creating and
 * reshaping share one allocation helper, which checks the limits before it multiplies or
 * allocates. Reshaping goes there only when the buffer at hand is too small or the size is
 * refused.
 */
#include "graphics/picture.h"

#include <algorithm>
#include <new>

namespace taliro::graphics {

Result<Picture> Picture::create(std::int64_t width, std::int64_t height, Pixel fill, std::int64_t pixelCap) {
  Result<Picture> picture = allocate(width, height, pixelCap);
  if (picture) {
    std::fill_n(picture->pixels_.get(), picture->pixelCount(), fill);
    picture->hasTransparency_ = alphaOf(fill) != 0xFF;
  }
  return picture;
}

Result<Picture> Picture::createUnfilled(std::int64_t width, std::int64_t height) {
  return allocate(width, height, maxDecodedPixels);
}

Result<Picture> Picture::allocate(std::int64_t width, std::int64_t height, std::int64_t pixelCap) {
  if (!fitsPictureLimits(width, height, pixelCap)) return makeError("picture too large");
  const std::int64_t count = width * height;
  Picture picture;
  if (count > 0) {
    // A picture with a zero side skips this and keeps a null buffer. The nothrow form yields null
    // when memory runs out, which becomes an error instead of an exception.
    picture.pixels_.reset(new (std::nothrow) Pixel[static_cast<std::size_t>(count)]);
    if (!picture.pixels_) {
      return makeError("out of memory for picture");
    }
  }
  picture.width_ = static_cast<int>(width);
  picture.height_ = static_cast<int>(height);
  picture.capacity_ = count;
  return picture;
}

std::optional<Error> Picture::reshapeUnfilled(std::int64_t width, std::int64_t height) {
  // Compares with the capacity, not the current size: a 100 x 100 picture shrunk to 10 x 10 can
  // still become 50 x 200 without allocating.
  if (fitsPictureLimits(width, height, maxDecodedPixels) && width * height <= capacity_) {
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    hasTransparency_ = false;
    return std::nullopt;
  }
  Result<Picture> fresh = createUnfilled(width, height);
  if (!fresh) {
    *this = Picture();
    return fresh.error();
  }
  *this = std::move(fresh).value();
  return std::nullopt;
}

}  // namespace taliro::graphics
