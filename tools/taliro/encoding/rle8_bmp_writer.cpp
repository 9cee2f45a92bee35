#include "taliro/encoding/rle8_bmp_writer.h"

#include <cstdint>

namespace taliro::tools {
namespace {

constexpr std::size_t headersSize = 14 + 40;
constexpr std::uint32_t compressionNone = 0;
constexpr std::uint32_t compressionRle8 = 1;
constexpr std::size_t maxRun = 255;
constexpr std::size_t minLiteral = 3;  // absolute runs are 3 pixels or more; shorter ones are runs of 1

void putU16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void putU32(std::string& out, std::uint32_t value) {
  putU16(out, value & 0xFFFF);
  putU16(out, value >> 16);
}

struct BmpShape {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bitCount = 0;
  std::uint32_t compression = compressionNone;
  std::size_t colours = 0;
};

// The file and information headers and the colour table; the sizes are patched by finish().
std::string headersOf(const BmpShape& shape, const std::vector<std::uint32_t>& colours) {
  std::string out = "BM";
  putU32(out, 0);  // file size
  putU32(out, 0);  // reserved
  putU32(out, static_cast<std::uint32_t>(headersSize + 4 * shape.colours));
  putU32(out, 40);
  putU32(out, static_cast<std::uint32_t>(shape.width));
  putU32(out, static_cast<std::uint32_t>(shape.height));  // positive: rows run bottom-up
  putU16(out, 1);
  putU16(out, static_cast<std::uint32_t>(shape.bitCount));
  putU32(out, shape.compression);
  putU32(out, 0);  // image size
  putU32(out, 0);
  putU32(out, 0);
  putU32(out, static_cast<std::uint32_t>(shape.colours));
  putU32(out, 0);
  for (std::uint32_t rgb : colours) putU32(out, rgb);  // blue, green, red, 0 in file order
  return out;
}

void patchU32(std::string& out, std::size_t at, std::size_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The file size, and the size of what follows the colour table.
std::string finish(std::string out, std::size_t colours) {
  patchU32(out, 2, out.size());
  patchU32(out, 34, out.size() - headersSize - 4 * colours);
  return out;
}

std::size_t runLength(const std::uint8_t* row, std::size_t at, std::size_t width) {
  std::size_t end = at + 1;
  while (end < width && end - at < maxRun && row[end] == row[at]) ++end;
  return end - at;
}

// Literal pixels up to where a run of at least 2 begins.
std::size_t literalLength(const std::uint8_t* row, std::size_t at, std::size_t width) {
  std::size_t end = at;
  while (end < width && end - at < maxRun && (end + 1 >= width || row[end + 1] != row[end])) ++end;
  return end - at;
}

void putRow(std::string& out, const std::uint8_t* row, std::size_t width) {
  for (std::size_t at = 0; at < width;) {
    const std::size_t run = runLength(row, at, width);
    const std::size_t literal = run == 1 ? literalLength(row, at, width) : 0;
    if (literal >= minLiteral) {
      out.push_back('\0');
      out.push_back(static_cast<char>(literal));
      out.append(reinterpret_cast<const char*>(row + at), literal);
      if (literal % 2 == 1) out.push_back('\0');
      at += literal;
    } else {
      out.push_back(static_cast<char>(run));
      out.push_back(static_cast<char>(row[at]));
      at += run;
    }
  }
}

}  // namespace

std::string encodeRle8Bmp(const IndexedTile& tile) {
  std::string out =
      headersOf({tile.width, tile.height, 8, compressionRle8, tile.colours.size()}, tile.colours);
  const std::size_t width = static_cast<std::size_t>(tile.width);
  for (std::int32_t y = tile.height - 1; y >= 0; --y) {
    putRow(out, tile.indices.data() + static_cast<std::size_t>(y) * width, width);
    out.push_back('\0');
    out.push_back(y == 0 ? '\1' : '\0');  // end of bitmap after the top row, else end of line
  }
  return finish(std::move(out), tile.colours.size());
}

}  // namespace taliro::tools
