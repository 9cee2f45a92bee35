// What the picture fuzzers of fuzz/ cannot show themselves (the suite replays their seeds and kept
// crashers as FuzzReplay.*): a picture that declares more pixels than maxDecodedPixels is refused in every
// format, from a header alone (the data behind it would not fill a row).
#include <gtest/gtest.h>

#include <string>

#include "graphics/picture_fixtures.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

// Writes a big-endian 16-bit value, as JPEG markers hold them.
void putBigEndian16(std::string& data, std::size_t at, std::uint16_t value) {
  data[at] = static_cast<char>(value >> 8);
  data[at + 1] = static_cast<char>(value & 0xFF);
}

// A committed JPEG with the height and width of its frame header replaced.
std::string jpegSized(const std::string& fixture, std::uint16_t width, std::uint16_t height) {
  std::string data = test::readFixture(fixture);
  for (std::size_t i = 2; i + 9 < data.size(); ++i) {
    const auto marker = static_cast<unsigned char>(data[i + 1]);
    if (data[i] == '\xFF' && (marker == 0xC0 || marker == 0xC2)) {
      putBigEndian16(data, i + 5, height);
      putBigEndian16(data, i + 7, width);
      return data;
    }
  }
  ADD_FAILURE() << fixture << " has no frame header";
  return data;
}

// A committed GIF with its logical screen size replaced.
std::string gifScreen(std::uint16_t width, std::uint16_t height) {
  std::string data = test::readFixture("gif_transparent.gif");
  data[6] = static_cast<char>(width & 0xFF);
  data[7] = static_cast<char>(width >> 8);
  data[8] = static_cast<char>(height & 0xFF);
  data[9] = static_cast<char>(height >> 8);
  return data;
}

std::string pcx8(int width, int height) {
  std::string data = test::pcxHeader(5, 8, width, height, 1, static_cast<std::uint16_t>(width));
  data += "\xC1\x01";
  data += '\x0C';
  return data + std::string(768, '\0');
}

TEST(PictureFuzzRegressions, PicturesAboveThePixelCapAreRefusedInEveryFormat) {
  const std::string pixels(16, '\0');
  struct Row {
    const char* name;
    std::string data;
  };
  const Row rows[] = {
      {"JPEG", jpegSized("jpeg_baseline.jpg", 8192, 8193)},
      {"progressive JPEG", jpegSized("jpeg_progressive.jpg", 8193, 8192)},
      {"JPEG wider than a side may be", jpegSized("jpeg_baseline.jpg", 40000, 1)},
      {"GIF", gifScreen(8192, 8193)},
      {"GIF wider than a side may be", gifScreen(40000, 1)},
      {"ICO",
       test::iconFile(test::dibBytes({.width = 8192, .height = 2 * 8193, .bits = 32, .pixels = pixels}))},
      {"CUR",
       test::iconFile(test::dibBytes({.width = 8193, .height = 2 * 8192, .bits = 32, .pixels = pixels}), 2)},
      {"RLE8 BMP", test::bmpFile({.width = 8192,
                                  .height = 8193,
                                  .bits = 8,
                                  .compression = 1,
                                  .palette = {0xFF0000},
                                  .pixels = std::string("\0\1", 2)})},
      {"PCX", pcx8(8192, 8193)},
      {"PCX wider than a side may be", pcx8(40000, 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NE(sniffPictureFormat(asBytes(row.data)), PictureFormat::none);
    EXPECT_FALSE(decodePicture(asBytes(row.data)).ok());
  }
}

}  // namespace
}  // namespace taliro::graphics
