/*
 * Builds a whole BMP file in one string: the sizes are computed and checked first, then the
 * zero-filled buffer is allocated, and headers and rows are written into it at fixed offsets. The
 * zero fill matters, because header fields and padding bytes that are not written rely on it.
 */
#include "graphics/bmp_encoder.h"

#include <cstdint>
#include <limits>
#include <new>

namespace taliro::graphics {
namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr std::size_t pixelOffset = fileHeaderSize + infoHeaderSize;

// Bytes are stored low first by shifting, so the file comes out the same on a machine of either
// byte order.
void putU16(char* out, std::uint32_t value) {
  out[0] = static_cast<char>(value);
  out[1] = static_cast<char>(value >> 8);
}
void putU32(char* out, std::uint32_t value) {
  putU16(out, value);
  putU16(out + 2, value >> 16);
}

// Fields left out stay zero: reserved words, resolutions, colours used and important.
void writeHeaders(char* out, std::uint32_t fileSize, std::uint32_t imageSize, const Picture& picture) {
  out[0] = 'B';
  out[1] = 'M';
  putU32(out + 2, fileSize);
  putU32(out + 10, pixelOffset);
  putU32(out + 14, infoHeaderSize);
  putU32(out + 18, static_cast<std::uint32_t>(picture.width()));
  putU32(out + 22, static_cast<std::uint32_t>(picture.height()));
  // One colour plane, then 24 bits per pixel.
  putU16(out + 26, 1);
  putU16(out + 28, 24);
  putU32(out + 34, imageSize);
}

void writeRow(char* out, const Pixel* row, int width) {
  for (int x = 0; x < width; ++x) {
    const Pixel p = row[x];
    out[0] = static_cast<char>(blueOf(p));
    out[1] = static_cast<char>(greenOf(p));
    out[2] = static_cast<char>(redOf(p));
    out += 3;
  }
}

}  // namespace

std::string encodeBmp24(const Picture& picture) {
  // Rounds the row up to a multiple of four: a width of 5 needs 15 bytes, and (15 + 3) / 4 * 4
  // gives 16.
  const std::uint64_t stride = (std::uint64_t{3} * static_cast<std::uint64_t>(picture.width()) + 3) / 4 * 4;
  const std::uint64_t imageSize = stride * static_cast<std::uint64_t>(picture.height());
  // The headers are counted in the limit, so the narrowing of both sizes to 32 bits below loses
  // nothing.
  if (imageSize > std::numeric_limits<std::uint32_t>::max() - pixelOffset) return {};
  std::string file;
  try {
    file.resize(pixelOffset + imageSize);  // zero-filled, which also writes the row padding
  } catch (const std::bad_alloc&) {
    return {};
  }
  writeHeaders(file.data(), static_cast<std::uint32_t>(file.size()), static_cast<std::uint32_t>(imageSize),
               picture);
  char* out = file.data() + pixelOffset;
  // The bottom picture row goes first; out moves by the stride, not by the bytes written, which
  // steps over the padding.
  for (int y = picture.height() - 1; y >= 0; --y, out += stride)
    writeRow(out, picture.row(y), picture.width());
  return file;
}

}  // namespace taliro::graphics
