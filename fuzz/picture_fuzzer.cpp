// Picture data as the draw panel gets it: recognised by its leading bytes, decoded (whole and in windows,
// which must agree), then drawn onto a small raster at positions from the middle to the far ends of the
// 64-bit range, plain, scaled and through a save-under. AddressSanitizer watches every pixel written or
// read.
#include <array>
#include <limits>

#include "fuzz_support.h"
#include "graphics/drawing.h"
#include "graphics/picture_format.h"

namespace {

using namespace taliro;

constexpr int side = 48;
constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max();
constexpr std::array<std::int64_t, 12> positions{
    0, 1, -1, 17, side - 1, side, -30, -(1LL << 31), (1LL << 31) - 1, (1LL << 32), far, -far - 1};
constexpr std::array<std::int64_t, 5> scaledSizes{30, 1, side + 5, (1LL << 31) - 1, far};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Bytes bytes = fuzz::bytesOf(data, size);
  const graphics::PictureFormat format = graphics::sniffPictureFormat(bytes);
  const Result<graphics::Picture> decoded = graphics::decodePicture(bytes);
  fuzz::require(format != graphics::PictureFormat::none || !decoded.ok(), "only recognised data decodes");
  fuzz::checkWindows(graphics::decodePicture, bytes);
  if (!decoded) return 0;
  const graphics::Picture& picture = *decoded;

  static graphics::Picture target = graphics::Picture::create(side, side, 0xFFF0F0F0u).value();
  for (std::int64_t x : positions) {
    for (std::int64_t y : positions) {
      graphics::drawPicture(target, picture, x, y);
      for (std::int64_t scaled : scaledSizes) graphics::drawPictureScaled(target, picture, x, y, scaled, 30);
      graphics::SavedArea saved = graphics::saveArea(target, x, y, picture.width(), picture.height());
      graphics::restoreArea(target, saved);
    }
  }
  return 0;
}
