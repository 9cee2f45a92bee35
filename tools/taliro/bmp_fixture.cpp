/*
 * Builds an uncompressed 24-bit BMP of a single colour in memory, as a byte string. The sizes are
 * worked out first, because the headers state them ahead of the pixels; then come the two headers,
 * and one padded row repeated for the whole height.
 */
#include "taliro/bmp_fixture.h"

#include <algorithm>

namespace taliro::tools {
namespace {

constexpr std::int32_t maxFixtureSide = 4096;
constexpr std::uint32_t fileHeaderSize = 14;
constexpr std::uint32_t infoHeaderSize = 40;

// Shifting out the low byte first gives the order BMP needs on a host of either endianness.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string solidBmp(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  // Out-of-range sides, zero and negative included, are clamped rather than refused. At 4096 x
  // 4096 the pixels take 50331648 bytes, so the 32-bit sizes below cannot overflow.
  width = std::clamp(width, 1, maxFixtureSide);
  height = std::clamp(height, 1, maxFixtureSide);
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 gives 9 bytes, rounded up to 12.
  const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = rowSize * static_cast<std::uint32_t>(height);
  std::string out;
  out.reserve(fileHeaderSize + infoHeaderSize + pixelBytes);
  out += "BM";
  putLittleEndian(out, fileHeaderSize + infoHeaderSize + pixelBytes, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, fileHeaderSize + infoHeaderSize, 4);
  putLittleEndian(out, infoHeaderSize, 4);
  putLittleEndian(out, static_cast<std::uint32_t>(width), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(height), 4);
  putLittleEndian(out, 1, 2);   // planes
  putLittleEndian(out, 24, 2);  // bits per pixel
  putLittleEndian(out, 0, 4);   // no compression
  putLittleEndian(out, pixelBytes, 4);
  putLittleEndian(out, 2835, 4);  // 72 dpi
  putLittleEndian(out, 2835, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);
  std::string row;
  for (std::int32_t x = 0; x < width; ++x) {
    row.push_back(static_cast<char>(rgb & 0xff));
    row.push_back(static_cast<char>((rgb >> 8) & 0xff));
    row.push_back(static_cast<char>((rgb >> 16) & 0xff));
  }
  // The zero padding belongs to the row, so the appended rows add up to exactly pixelBytes.
  row.resize(rowSize, '\0');
  for (std::int32_t y = 0; y < height; ++y) out += row;
  return out;
}

}  // namespace taliro::tools
