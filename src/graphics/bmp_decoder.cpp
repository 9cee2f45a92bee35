/*
 * Reads the 14-byte header in front of a BMP file's bitmap and leaves everything behind it to
 * decodeDib.
 */
#include "graphics/bmp_decoder.h"

#include "graphics/dib_decoder.h"
#include "platform/byte_reader.h"

namespace taliro::graphics {
namespace {

constexpr std::size_t fileHeaderSize = 14;

}  // namespace

Result<ClippedPicture> decodeBmp(std::span<const std::uint8_t> data, const PictureWindow& window) {
  ByteReader reader(data);
  std::uint16_t type = 0, reserved1 = 0, reserved2 = 0;
  std::uint32_t fileSize = 0, pixelOffset = 0;
  if (!reader.readU16(type) || !reader.readU32(fileSize) || !reader.readU16(reserved1) ||
      !reader.readU16(reserved2) || !reader.readU32(pixelOffset)) {
    return makeError("bitmap file header truncated");
  }
  // The letters B and M, read as one little-endian number.
  if (type != 0x4D42) return makeError("not a bitmap file");
  // An offset of zero is written by a few tools; the rows then follow the colour table.
  std::optional<std::uint64_t> offsetInDib;
  if (pixelOffset != 0) {
    if (pixelOffset < fileHeaderSize) return makeError("bitmap pixel offset inside the file header");
    // The file counts from its first byte, decodeDib from the byte after this header: a stored 54
    // becomes 40, just behind a 40-byte info header.
    offsetInDib = pixelOffset - fileHeaderSize;
  }
  return decodeDib(data.subspan(fileHeaderSize), offsetInDib, DibUse::bitmapFile, window);
}

}  // namespace taliro::graphics
