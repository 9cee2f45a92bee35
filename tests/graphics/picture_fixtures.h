#pragma once
// Shared fixtures of the picture tests: the committed files, the pattern they all show, and small
// writers of bitmap, icon and PCX bytes for cases no tool writes.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "support/file_bytes.h"

namespace taliro::graphics::test {

inline std::string readFixture(const std::string& name) {
  return taliro::test::readWholeFile(std::string(TALIRO_TEST_DATA_DIR) + "/pictures/" + name);
}

inline constexpr Pixel red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu,
                       black = 0xFF000000u;

// The pattern of the committed files: four quadrants split at (splitX, splitY).
inline Pixel quadrant(int x, int y, int splitX, int splitY, Pixel topRight = green) {
  if (y < splitY) return x < splitX ? red : topRight;
  return x < splitX ? blue : white;
}

inline void putU16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void putU32(std::string& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

struct DibLayout {
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative for top-down; the caller doubles it for icons
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  std::vector<std::uint32_t> masks;    // written behind the header
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  std::string pixels;
};

// Information header, masks, colour table and pixel bytes.
inline std::string dibBytes(const DibLayout& s) {
  std::string out;
  putU32(out, 40);
  putU32(out, static_cast<std::uint32_t>(s.width));
  putU32(out, static_cast<std::uint32_t>(s.height));
  putU16(out, 1);
  putU16(out, s.bits);
  putU32(out, s.compression);
  putU32(out, static_cast<std::uint32_t>(s.pixels.size()));
  putU32(out, 0);
  putU32(out, 0);
  putU32(out, s.coloursUsed != 0 ? s.coloursUsed : static_cast<std::uint32_t>(s.palette.size()));
  putU32(out, 0);
  for (std::uint32_t m : s.masks) putU32(out, m);
  for (std::uint32_t c : s.palette) putU32(out, c);
  return out + s.pixels;
}

inline std::string bmpFile(const DibLayout& s) {
  const std::string dib = dibBytes(s);
  std::string out = "BM";
  putU32(out, static_cast<std::uint32_t>(14 + dib.size()));
  putU32(out, 0);
  putU32(out, static_cast<std::uint32_t>(14 + dib.size() - s.pixels.size()));
  return out + dib;
}

// A one-image icon (type 1) or cursor (type 2) directory around one image.
inline std::string iconFile(const std::string& image, std::uint16_t type = 1) {
  std::string out;
  putU16(out, 0);
  putU16(out, type);
  putU16(out, 1);
  out += std::string("\x10\x10\x00\x00", 4);
  putU16(out, 1);
  putU16(out, 32);
  putU32(out, static_cast<std::uint32_t>(image.size()));
  putU32(out, 22);
  return out + image;
}

// A PCX header for RLE data; version 3 with 1 bit per pixel is the monochrome form.
inline std::string pcxHeader(std::uint8_t version, std::uint8_t bits, int width, int height,
                             std::uint8_t planes, std::uint16_t bytesPerLine) {
  std::string out;
  out += '\x0A';
  out += static_cast<char>(version);
  out += '\x01';
  out += static_cast<char>(bits);
  putU16(out, 0);
  putU16(out, 0);
  putU16(out, static_cast<std::uint32_t>(width - 1));
  putU16(out, static_cast<std::uint32_t>(height - 1));
  out.resize(65, '\0');
  out += static_cast<char>(planes);
  putU16(out, bytesPerLine);
  out.resize(128, '\0');
  return out;
}

}  // namespace taliro::graphics::test
