// Bitmap, icon and PCX cases that no tool writes: built byte by byte so each shows one rule.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "graphics/picture_format.h"
#include "picture_fixtures.h"

namespace taliro::graphics {
namespace {

using test::black;
using test::blue;
using test::DibLayout;
using test::green;
using test::red;
using test::white;

constexpr std::uint32_t rgbRed = 0xFF0000, rgbGreen = 0x00FF00, rgbBlue = 0x0000FF, rgbWhite = 0xFFFFFF;

Result<Picture> decode(const std::string& bytes) {
  return decodePicture(asBytes(bytes));
}

std::string raw(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

void expectPixels(const Result<Picture>& picture, int width, std::initializer_list<Pixel> expected) {
  ASSERT_TRUE(picture.ok()) << picture.error().what;
  ASSERT_EQ(picture->width(), width);
  ASSERT_EQ(picture->pixelCount(), static_cast<std::int64_t>(expected.size()));
  int i = 0;
  for (Pixel p : expected) {
    EXPECT_EQ(picture->at(i % width, i / width), p) << std::hex << "pixel " << i;
    ++i;
  }
}

TEST(BmpDecoder, ReadsTopDownRows) {
  const std::string rows = raw({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0});
  expectPixels(decode(test::bmpFile({.width = 2, .height = -2, .bits = 24, .pixels = rows})), 2,
               {red, green, blue, white});
  expectPixels(decode(test::bmpFile({.width = 2, .height = 2, .bits = 24, .pixels = rows})), 2,
               {blue, white, red, green});
}

TEST(BmpDecoder, IndexPastTheColourTableIsBlack) {
  const DibLayout bitmap{.width = 3,
                         .height = 1,
                         .bits = 8,
                         .coloursUsed = 2,
                         .palette = {rgbRed, rgbGreen},
                         .pixels = raw({1, 0, 200, 0})};
  expectPixels(decode(test::bmpFile(bitmap)), 3, {green, red, black});
}

TEST(BmpDecoder, ThirtyTwoBitBitfieldsAreDrawnOpaque) {
  // Masks put red in the top byte and leave the low byte (zero here) unused.
  const DibLayout bitmap{.width = 1,
                         .height = 1,
                         .bits = 32,
                         .compression = 3,
                         .masks = {0xFF000000u, 0x00FF0000u, 0x0000FF00u},
                         .pixels = raw({0x00, 0x30, 0x20, 0x10})};
  expectPixels(decode(test::bmpFile(bitmap)), 1, {opaque(0x10, 0x20, 0x30)});
}

TEST(BmpDecoder, RunLengthCases) {
  const std::vector<std::uint32_t> palette = {0, rgbRed, rgbGreen, rgbBlue};
  // RLE4: one run alternating indices 1 and 2, then end of bitmap.
  expectPixels(decode(test::bmpFile({.width = 5,
                                     .height = 1,
                                     .bits = 4,
                                     .compression = 2,
                                     .palette = palette,
                                     .pixels = raw({5, 0x12, 0, 1})})),
               5, {red, green, red, green, red});
  // RLE8 delta: one right and one up (rows run bottom-up), then a single blue pixel.
  expectPixels(decode(test::bmpFile({.width = 3,
                                     .height = 2,
                                     .bits = 8,
                                     .compression = 1,
                                     .palette = palette,
                                     .pixels = raw({0, 2, 1, 1, 1, 3, 0, 1})})),
               3, {black, blue, black, black, black, black});
  // A run past the row end is clipped there; an absolute run pads to an even byte count.
  expectPixels(decode(test::bmpFile({.width = 2,
                                     .height = 2,
                                     .bits = 8,
                                     .compression = 1,
                                     .palette = palette,
                                     .pixels = raw({5, 1, 0, 0, 0, 3, 2, 3, 1, 0, 0, 1})})),
               2, {green, blue, red, red});
}

TEST(BmpDecoder, RefusesMalformedHeadersAndData) {
  const std::string pixel = raw({0, 0, 0, 0});
  const std::vector<std::uint32_t> palette = {0, rgbRed};
  const DibLayout rows[] = {
      {.width = 0, .height = 1, .pixels = pixel},
      {.width = 1, .height = 0, .pixels = pixel},
      {.width = -1, .height = 1, .pixels = pixel},
      {.width = 1, .height = INT_MIN, .pixels = pixel},
      {.width = 100000, .height = 1, .pixels = pixel},
      {.width = 8192, .height = 8193, .pixels = pixel},  // above the pixel cap, with four bytes of data
      {.width = 4000, .height = 4000, .pixels = pixel},  // within the cap, but the rows are missing
      {.width = 1, .height = 1, .bits = 7, .pixels = pixel},
      {.width = 1, .height = 1, .bits = 24, .compression = 4, .pixels = pixel},  // embedded JPEG
      {.width = 1, .height = 1, .bits = 24, .compression = 1, .pixels = pixel},  // RLE8 needs 8 bits
      {.width = 1,
       .height = -1,
       .bits = 8,
       .compression = 1,
       .palette = palette,
       .pixels = raw({1, 1, 0, 1})},
      {.width = 1, .height = 1, .bits = 8, .coloursUsed = 0xFFFFFFFFu, .pixels = pixel},
      // Delta leaving the bitmap, and run-length data ending before the last row.
      {.width = 2, .height = 2, .bits = 8, .compression = 1, .palette = palette, .pixels = raw({0, 2, 0, 5})},
      {.width = 2, .height = 2, .bits = 8, .compression = 1, .palette = palette, .pixels = raw({2, 1, 0, 0})},
  };
  int index = 0;
  for (const DibLayout& bitmap : rows) {
    EXPECT_FALSE(decode(test::bmpFile(bitmap)).ok()) << "row " << index;
    ++index;
  }
  std::string badOffset = test::bmpFile({.width = 1, .height = 1, .pixels = pixel});
  badOffset[10] = '\x7F';
  EXPECT_FALSE(decode(badOffset).ok());
}

// Icon images: colour rows, then the AND mask (bit set = transparent), both bottom-up; the stored height
// counts both.
std::string iconImage(std::uint16_t bits, const std::vector<std::uint32_t>& palette,
                      const std::string& colour, const std::string& mask) {
  return test::dibBytes({.width = 2, .height = 4, .bits = bits, .palette = palette, .pixels = colour + mask});
}

// Bottom row: transparent, opaque; top row: opaque, opaque.
const std::string maskRows = raw({0x80, 0, 0, 0, 0, 0, 0, 0});

TEST(IcoDecoder, PaletteAndTrueColourIconsGoThroughTheirMask) {
  const std::vector<std::uint32_t> palette = {rgbRed, rgbBlue};
  struct Row {
    const char* name;
    std::string image;
  };
  // Every variant shows blue, red over red, blue, with the bottom-left pixel masked out.
  const Row rows[] = {
      {"1-bit", iconImage(1, palette, raw({0x40, 0, 0, 0, 0x80, 0, 0, 0}), maskRows)},
      {"4-bit", iconImage(4, palette, raw({0x01, 0, 0, 0, 0x10, 0, 0, 0}), maskRows)},
      {"8-bit", iconImage(8, palette, raw({0, 1, 0, 0, 1, 0, 0, 0}), maskRows)},
      {"24-bit", iconImage(24, {}, raw({0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0}), maskRows)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (std::uint16_t type : {1, 2}) {
      const Result<Picture> picture = decode(test::iconFile(row.image, type));
      expectPixels(picture, 2, {blue, red, 0, blue});
      ASSERT_TRUE(picture.ok());
      EXPECT_TRUE(picture->hasTransparency());
    }
  }
}

TEST(IcoDecoder, ThirtyTwoBitIconsUseAlphaUnlessItIsAllZero) {
  const std::string colour = raw({255, 0, 0, 0x80, 0, 0, 255, 0xFF, 0, 255, 0, 0xFF, 255, 255, 255, 0xFF});
  const Result<Picture> alpha = decode(test::iconFile(iconImage(32, {}, colour, maskRows)));
  expectPixels(alpha, 2, {green, white, 0x800000FFu, red});
  const std::string noAlpha = raw({255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0});
  expectPixels(decode(test::iconFile(iconImage(32, {}, noAlpha, maskRows))), 2, {green, white, 0, red});
}

TEST(IcoDecoder, RefusesPngImagesAndBrokenDirectories) {
  EXPECT_FALSE(decode(test::iconFile("\x89PNG\r\n\x1a\n" + std::string(40, '\0'))).ok());
  std::string outside = test::iconFile(iconImage(24, {}, std::string(16, '\0'), maskRows));
  outside[18] = '\x7F';  // image offset past the end
  EXPECT_FALSE(decode(outside).ok());
  // Colour rows present, mask rows missing.
  EXPECT_FALSE(decode(test::iconFile(iconImage(24, {}, std::string(16, '\0'), ""))).ok());
}

std::string palette8(std::uint8_t index, std::uint32_t rgb) {
  std::string out(769, '\0');
  out[0] = '\x0C';
  out[1 + index * 3] = static_cast<char>(rgb >> 16);
  out[2 + index * 3] = static_cast<char>(rgb >> 8);
  out[3 + index * 3] = static_cast<char>(rgb);
  return out;
}

TEST(PcxDecoder, MonochromeAndRunsAcrossLines) {
  // 10 x 2 at one bit: bytes FF C0 / 80 00; bytes of C0 and above are written as runs of one.
  const std::string mono = test::pcxHeader(3, 1, 10, 2, 1, 2) + raw({0xC1, 0xFF, 0xC1, 0xC0, 0x80, 0x00});
  EXPECT_EQ(sniffPictureFormat(asBytes(mono)), PictureFormat::pcx1);
  const Result<Picture> picture = decode(mono);
  ASSERT_TRUE(picture.ok()) << picture.error().what;
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(picture->at(x, 0), white);
    EXPECT_EQ(picture->at(x, 1), x == 0 ? white : black);
  }
  // One run of four covers both lines of a 2 x 2 picture.
  const std::string runs = test::pcxHeader(5, 8, 2, 2, 1, 2) + raw({0xC4, 5}) + palette8(5, rgbBlue);
  expectPixels(decode(runs), 2, {blue, blue, blue, blue});
}

TEST(PcxDecoder, RefusesMalformedFiles) {
  const std::string palette = palette8(0, rgbWhite);
  const std::string rows[] = {
      test::pcxHeader(5, 8, 2, 2, 1, 2) + raw({0xC3, 5}) + palette,  // one byte short
      test::pcxHeader(5, 8, 2, 2, 1, 2) + raw({0xC4, 5}),            // palette missing
      test::pcxHeader(5, 8, 2, 2, 1, 1) + raw({0xC4, 5}) + palette,  // lines shorter than the width
      test::pcxHeader(5, 8, 2, 2, 4, 2) + raw({0xC8, 5}) + palette,  // four planes
      test::pcxHeader(5, 8, 65535, 65535, 1, 65535) + raw({0xC4, 5}) + palette,  // above the pixel cap
      test::pcxHeader(5, 8, 0, 2, 1, 2) + raw({0xC4, 5}) + palette,              // xMax below xMin
      test::pcxHeader(5, 8, 2, 2, 1, 2).substr(0, 100),
      test::pcxHeader(5, 8, 2, 2, 1, 2) + std::string(1000, '\xC0') + palette,  // only empty runs
  };
  int index = 0;
  for (const std::string& file : rows) {
    EXPECT_FALSE(decode(file).ok()) << "row " << index;
    ++index;
  }
}

TEST(DecodePicture, RefusesHugeJpegAndGifDimensions) {
  std::string jpeg = test::readFixture("jpeg_baseline.jpg");
  const std::size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  jpeg.replace(frame + 5, 4, "\xFF\xFF\xFF\xFF");
  EXPECT_FALSE(decode(jpeg).ok());
  std::string gif = test::readFixture("gif_transparent.gif");
  gif.replace(6, 4, "\xFF\xFF\xFF\xFF");  // logical screen 65535 x 65535
  EXPECT_FALSE(decode(gif).ok());
}

}  // namespace
}  // namespace taliro::graphics
