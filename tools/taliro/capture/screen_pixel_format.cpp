/*
 * Decides whether a screen's pixel layout can be recorded and converts its rows to B,G,R,X bytes.
 * The check comes first: the conversion relies on pixels of 3 or 4 bytes and on colour masks of
 * eight adjacent bits. A layout that already matches is copied row by row, any other is taken
 * apart pixel by pixel.
 */
#include "taliro/capture/screen_pixel_format.h"

#include <bit>
#include <cstring>
#include <string>

namespace taliro::tools::capture {
namespace {

bool isEightBitMask(std::uint32_t mask) {
  // Zero is ruled out first, as shifting a 32-bit value by 32 is undefined. 0xFF0000 shifts down
  // to 0xFF and passes; 0xF800 shifts down to 0x1F and fails.
  return mask != 0 && (mask >> std::countr_zero(mask)) == 0xFF;
}

std::uint32_t pixelAt(const unsigned char* bytes, int size, bool mostSignificantFirst) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) {
    // Assembles the value by the screen's byte order, not the host's: bytes 11 22 33 (hex) give
    // 0x332211 with the least significant first, 0x112233 otherwise.
    const int shift = mostSignificantFirst ? (size - 1 - i) * 8 : i * 8;
    value |= std::uint32_t{bytes[i]} << shift;
  }
  return value;
}

}  // namespace

// Returns nullopt when the format is supported. Depth and storage size are checked separately,
// because a 24-bit depth may be stored in 32 bits.
std::optional<Error> checkSupportedFormat(const ScreenPixelFormat& format) {
  const std::string what = std::to_string(format.depth) + "-bit colour";
  if (format.depth != 24 && format.depth != 32) {
    return makeError("the screen has " + what + "; only 24- and 32-bit TrueColor screens can be recorded");
  }
  if (format.bitsPerPixel != 24 && format.bitsPerPixel != 32) {
    return makeError("the screen stores " + std::to_string(format.bitsPerPixel) +
                     " bits per pixel; only 24 and 32 can be recorded");
  }
  if (!isEightBitMask(format.redMask) || !isEightBitMask(format.greenMask) ||
      !isEightBitMask(format.blueMask)) {
    return makeError(
        "the screen's colours are not 8 bits each; only 24- and 32-bit TrueColor can be recorded");
  }
  return std::nullopt;
}

bool isBgrx(const ScreenPixelFormat& format) {
  return format.bitsPerPixel == 32 && !format.mostSignificantByteFirst && format.redMask == 0xFF0000 &&
         format.greenMask == 0x00FF00 && format.blueMask == 0x0000FF;
}

void convertToBgrx(const unsigned char* source, std::size_t sourceStride, const ScreenPixelFormat& format,
                   std::int32_t width, std::int32_t height, unsigned char* target, std::size_t targetStride) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (isBgrx(format)) {
    for (std::int32_t y = 0; y < height; ++y)
      std::memcpy(target + y * targetStride, source + y * sourceStride, rowBytes);
    return;
  }
  const int size = format.bitsPerPixel / 8;
  const int redShift = std::countr_zero(format.redMask);
  const int greenShift = std::countr_zero(format.greenMask);
  const int blueShift = std::countr_zero(format.blueMask);
  for (std::int32_t y = 0; y < height; ++y) {
    const unsigned char* in = source + y * sourceStride;
    unsigned char* out = target + y * targetStride;
    for (std::int32_t x = 0; x < width; ++x, in += size, out += 4) {
      const std::uint32_t pixel = pixelAt(in, size, format.mostSignificantByteFirst);
      // The cast keeps the low 8 bits, which after the shift are exactly one channel. With a red
      // mask of 0xFF0000, 0x332211 yields red 0x33.
      out[0] = static_cast<unsigned char>(pixel >> blueShift);
      out[1] = static_cast<unsigned char>(pixel >> greenShift);
      out[2] = static_cast<unsigned char>(pixel >> redShift);
      out[3] = 0;
    }
  }
}

}  // namespace taliro::tools::capture
