/*
 * Decides which pixel formats can be recorded and turns rows of such pixels into B,G,R,X bytes. A
 * caller passes the format through checkSupportedFormat first, since convertToBgrx checks nothing
 * itself and relies on 3- or 4-byte pixels with 8-bit colours. Rows that already have the layout
 * are copied; others are put together pixel by pixel and split by the format's shifts.
 */
#include "taliro/capture/bgrx_conversion.h"

#include <bit>
#include <cstring>
#include <string>

namespace taliro::tools::capture {
namespace {

using platform::ServerPixelFormat;

bool hasEightBitColours(const ServerPixelFormat& format) {
  return format.red.bits == 8 && format.green.bits == 8 && format.blue.bits == 8;
}

// The format says whether the server's byte order differs from ours; the rows are read byte by byte.
bool mostSignificantByteFirst(const ServerPixelFormat& format) {
  // On a little-endian machine swapBytes means the server is big-endian; on a big-endian one it is
  // the unswapped format that has its high byte first.
  return format.swapBytes == (std::endian::native == std::endian::little);
}

// The bytes 11 22 33 (hex) give 0x112233 with the most significant first, else 0x332211.
std::uint32_t pixelAt(const unsigned char* bytes, int size, bool mostSignificantFirst) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    const int shift = mostSignificantFirst ? (size - 1 - i) * 8 : i * 8;
    value |= std::uint32_t{bytes[i]} << shift;
  }
  return value;
}

}  // namespace

std::optional<Error> checkSupportedFormat(int depth, const ServerPixelFormat& format) {
  const std::string what = std::to_string(depth) + "-bit colour";
  if (depth != 24 && depth != 32) {
    return makeError("the screen has " + what + "; only 24- and 32-bit TrueColor screens can be recorded");
  }
  // Checked apart from the depth, because 24-bit colour is often stored in 4-byte pixels.
  if (format.bytesPerPixel != 3 && format.bytesPerPixel != 4) {
    return makeError("the screen stores " + std::to_string(8 * format.bytesPerPixel) +
                     " bits per pixel; only 24 and 32 can be recorded");
  }
  if (!hasEightBitColours(format)) {
    return makeError(
        "the screen's colours are not 8 bits each; only 24- and 32-bit TrueColor can be recorded");
  }
  return std::nullopt;
}

// Our picture words, taken as they are, are B,G,R,X bytes on a little-endian machine only.
bool isBgrx(const ServerPixelFormat& format) {
  return format.path == platform::PixelPath::sameWords && std::endian::native == std::endian::little;
}

void convertToBgrx(const unsigned char* source, std::size_t sourceStride, const ServerPixelFormat& format,
                   std::int32_t width, std::int32_t height, unsigned char* target, std::size_t targetStride) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (isBgrx(format)) {
    // Row by row, as the two strides may differ; the X byte is copied as it is, while the
    // conversion below writes 0.
    for (std::int32_t y = 0; y < height; ++y)
      std::memcpy(target + y * targetStride, source + y * sourceStride, rowBytes);
    return;
  }
  const int size = format.bytesPerPixel;
  const bool mostSignificantFirst = mostSignificantByteFirst(format);
  for (std::int32_t y = 0; y < height; ++y) {
    const unsigned char* in = source + y * sourceStride;
    unsigned char* out = target + y * targetStride;
    for (std::int32_t x = 0; x < width; ++x, in += size, out += 4) {
      const std::uint32_t pixel = pixelAt(in, size, mostSignificantFirst);
      // The cast keeps the low 8 bits after the shift, which is the whole colour only when each
      // has 8 bits.
      out[0] = static_cast<unsigned char>(pixel >> format.blue.shift);
      out[1] = static_cast<unsigned char>(pixel >> format.green.shift);
      out[2] = static_cast<unsigned char>(pixel >> format.red.shift);
      out[3] = 0;
    }
  }
}

}  // namespace taliro::tools::capture
