/*
 * Makes an opaque picture of one colour in memory and returns it encoded as BMP bytes.
 */
#include "support/bmp_fixture.h"

#include <algorithm>

#include "graphics/bmp_encoder.h"
#include "graphics/picture.h"

namespace taliro::test {
namespace {

constexpr std::int32_t maxFixtureSide = 4096;

}  // namespace

std::string solidBmp(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  const graphics::Pixel colour = 0xFF000000u | (rgb & 0xFFFFFFu);
  // Each side is clamped to 1..4096: 0 gives 1 and 5000 gives 4096.
  auto picture = graphics::Picture::create(std::clamp(width, 1, maxFixtureSide),
                                           std::clamp(height, 1, maxFixtureSide), colour);
  return graphics::encodeBmp24(graphics::rowsOf(*picture));
}

}  // namespace taliro::test
