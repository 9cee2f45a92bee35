#include "graphics/ico_decoder.h"

#include "graphics/dib_decoder.h"
#include "platform/byte_reader.h"

namespace taliro::graphics {
namespace {

constexpr std::uint16_t typeIcon = 1;
constexpr std::uint16_t typeCursor = 2;
constexpr std::size_t entrySize = 16;

bool isPng(std::span<const std::uint8_t> image) {
  return image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G';
}

}  // namespace

// Only the first image is drawn. Its size comes from its own bitmap header, not from the directory, whose
// one-byte fields cannot say 256 and are often wrong.
Result<ClippedPicture> decodeIco(std::span<const std::uint8_t> data, const PictureWindow& window) {
  ByteReader reader(data);
  std::uint16_t reserved = 1, type = 0, count = 0;
  if (!reader.readU16(reserved) || !reader.readU16(type) || !reader.readU16(count)) {
    return makeError("icon directory truncated");
  }
  if (reserved != 0 || (type != typeIcon && type != typeCursor) || count == 0) {
    return makeError("not an icon or cursor");
  }
  std::uint32_t imageSize = 0, imageOffset = 0;
  if (!reader.skip(entrySize - 8) || !reader.readU32(imageSize) || !reader.readU32(imageOffset)) {
    return makeError("icon directory truncated");
  }
  if (imageOffset > data.size() || data.size() - imageOffset < imageSize) {
    return makeError("icon image outside the file");
  }
  const std::span<const std::uint8_t> image = data.subspan(imageOffset, imageSize);
  if (isPng(image)) return makeError("PNG icons are not supported");
  return decodeDib(image, std::nullopt, DibUse::iconImage, window);
}

}  // namespace taliro::graphics
