/*
 * Builds a whole BMP file in one string: the size is worked out and checked first, then the
 * headers and the rows are written into the zero-filled buffer. Both depths share
 * encodeUncompressed, with the bytes per pixel as a template argument.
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

// Writes the low byte first and drops everything above bit 15; putU32 relies on that when it
// passes its whole value for the lower half.
void putU16(char* out, std::uint32_t value) {
  out[0] = static_cast<char>(value);
  out[1] = static_cast<char>(value >> 8);
}
void putU32(char* out, std::uint32_t value) {
  putU16(out, value);
  putU16(out + 2, value >> 16);
}

// Fields left out stay zero: reserved words, compression, resolutions, colours used and important.
void writeHeaders(char* out, std::uint32_t fileSize, std::uint32_t imageSize, const PixelRows& rows,
                  int bytesPerPixel) {
  out[0] = 'B';
  out[1] = 'M';
  putU32(out + 2, fileSize);
  putU32(out + 10, pixelOffset);
  // The info header begins here, so its own field offsets are shifted by 14: the width, at 4 in
  // that header, lands at 18.
  putU32(out + 14, infoHeaderSize);
  putU32(out + 18, static_cast<std::uint32_t>(rows.width));
  putU32(out + 22, static_cast<std::uint32_t>(rows.height));  // positive: rows run bottom-up
  putU16(out + 26, 1);
  putU16(out + 28, static_cast<std::uint32_t>(8 * bytesPerPixel));
  putU32(out + 34, imageSize);
}

// Source pixels are either three bytes with red first or four bytes with blue first, so only the
// outer two channels trade places. A source's fourth byte is skipped.
template <int bytesPerPixel>
void writeRow(char* out, const std::uint8_t* pixel, PixelLayout layout, std::int32_t width) {
  const bool rgb = layout == PixelLayout::rgb24;
  for (std::int32_t x = 0; x < width; ++x, pixel += rgb ? 3 : 4, out += bytesPerPixel) {
    out[0] = static_cast<char>(rgb ? pixel[2] : pixel[0]);
    out[1] = static_cast<char>(pixel[1]);
    out[2] = static_cast<char>(rgb ? pixel[0] : pixel[2]);
    if constexpr (bytesPerPixel == 4) out[3] = static_cast<char>(0xFF);
  }
}

template <int bytesPerPixel>
std::string encodeUncompressed(const PixelRows& rows) {
  // If either side is zero or negative, both become zero, so a negative number never turns into a
  // huge unsigned one.
  const std::uint64_t width = rows.width > 0 && rows.height > 0 ? static_cast<std::uint64_t>(rows.width) : 0;
  const std::uint64_t height = width > 0 ? static_cast<std::uint64_t>(rows.height) : 0;
  // Rounds the row up to a multiple of 4: five pixels at 3 bytes are 15, and (15 + 3) / 4 * 4
  // gives 16.
  const std::uint64_t stride = (bytesPerPixel * width + 3) / 4 * 4;
  const std::uint64_t imageSize = stride * height;
  // The header stores the size of the whole file in 32 bits, so the headers' 54 bytes count
  // towards the limit too.
  if (imageSize > std::numeric_limits<std::uint32_t>::max() - pixelOffset) return {};
  std::string file;
  try {
    file.resize(pixelOffset + imageSize);  // zero-filled, which also writes the row padding
  } catch (const std::bad_alloc&) {
    return {};
  }
  writeHeaders(file.data(), static_cast<std::uint32_t>(file.size()), static_cast<std::uint32_t>(imageSize),
               rows, bytesPerPixel);
  char* out = file.data() + pixelOffset;
  // The last picture row is written first. The test comes before the decrement, so the unsigned
  // counter stops after row 0.
  for (std::uint64_t y = height; y-- > 0; out += stride) {
    writeRow<bytesPerPixel>(out, rows.firstRow + y * rows.strideBytes, rows.layout, rows.width);
  }
  return file;
}

}  // namespace

std::string encodeBmp24(const PixelRows& rows) {
  return encodeUncompressed<3>(rows);
}

std::string encodeBmp32(const PixelRows& rows) {
  return encodeUncompressed<4>(rows);
}

}  // namespace taliro::graphics
