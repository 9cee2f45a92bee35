/*
 * Checks the bitmap files that encodeBmp24 builds from PixelRows, which come from a Picture
 * through rowsOf or point straight at a buffer of RGB bytes. The tests compare exact bytes, header
 * fields and a round trip through decodePicture. Widths 801, 2 and 3 need one, two and three bytes
 * of row padding. encodeBmp32 is checked only for rows too large to store, where both encoders
 * return an empty string.
 */
#include "graphics/bmp_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

// Reads four bytes, lowest first: 96 02 16 00 gives 0x00160296, or 1442454. Going through uint8_t
// stops a signed char such as 0x96 from spreading its sign bit over the upper bytes. The caller
// must ensure that at + 3 lies inside the string.
std::uint32_t u32At(const std::string& s, std::size_t at) {
  return std::uint32_t{static_cast<std::uint8_t>(s[at])} |
         (std::uint32_t{static_cast<std::uint8_t>(s[at + 1])} << 8) |
         (std::uint32_t{static_cast<std::uint8_t>(s[at + 2])} << 16) |
         (std::uint32_t{static_cast<std::uint8_t>(s[at + 3])} << 24);
}

TEST(EncodeBmp24, WritesTheHeadersAndBottomUpPaddedRowsByteForByte) {
  Result<Picture> picture = Picture::create(2, 2);
  ASSERT_TRUE(picture.ok());
  picture->at(0, 0) = opaque(0x11, 0x22, 0x33);
  picture->at(1, 0) = opaque(0x44, 0x55, 0x66);
  picture->at(0, 1) = opaque(0x77, 0x88, 0x99);
  picture->at(1, 1) = 0x00AABBCCu;  // alpha is dropped
  // Two pixels take 6 bytes, padded to 8, so the rows take 16 (0x10) and the file 54 + 16 = 70
  // (0x46). The length is passed because the string would otherwise end at the first zero byte.
  const std::string expected(
      "BM\x46\0\0\0\0\0\0\0\x36\0\0\0"
      "\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
      "\x99\x88\x77\xCC\xBB\xAA\0\0"
      "\x33\x22\x11\x66\x55\x44\0\0",
      70);
  EXPECT_EQ(encodeBmp24(rowsOf(picture.value())), expected);
}

TEST(EncodeBmp24, PadsEachRowOfAnOddWidthPanel) {
  Result<Picture> picture = Picture::create(801, 600, opaque(1, 2, 3), maxPanelPixels);
  ASSERT_TRUE(picture.ok());
  const std::string file = encodeBmp24(rowsOf(picture.value()));
  // A row is 801 x 3 = 2403 bytes, padded to 2404. The loop below relies on this size.
  ASSERT_EQ(file.size(), 54u + 2404u * 600u);
  EXPECT_EQ(file.size(), 1442454u);
  EXPECT_EQ(u32At(file, 2), 1442454u);
  EXPECT_EQ(u32At(file, 18), 801u);
  EXPECT_EQ(u32At(file, 22), 600u);
  EXPECT_EQ(u32At(file, 34), 2404u * 600u);
  for (std::size_t row = 0; row < 600; ++row) {
    // The last byte of the row is its one padding byte. The last pixel lies in the three before
    // it, blue first, hence the 3 at end - 3.
    const std::size_t end = 54 + row * 2404 + 2403;
    ASSERT_EQ(file[end - 3], '\x03');
    ASSERT_EQ(file[end], '\0') << "padding of row " << row;
  }
}

TEST(EncodeBmp24, DecodesBackToTheSamePixels) {
  Result<Picture> picture = Picture::create(3, 5);
  ASSERT_TRUE(picture.ok());
  for (int y = 0; y < 5; ++y) {
    // Each pixel gets its own colour, so swapped rows or columns would show.
    for (int x = 0; x < 3; ++x) picture->at(x, y) = opaque(x * 80, y * 50, 7);
  }
  const std::string file = encodeBmp24(rowsOf(picture.value()));
  Result<Picture> back = decodePicture(asBytes(file));
  ASSERT_TRUE(back.ok()) << back.error().what;
  ASSERT_EQ(back->width(), 3);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->at(x, y), picture->at(x, y));
  }
}

TEST(EncodeBmp24, EmptyPanelGivesHeadersOnly) {
  // 14 bytes of file header and 40 of info header.
  EXPECT_EQ(encodeBmp24(rowsOf(Picture{})).size(), 54u);
}

TEST(EncodeBmp24, RgbRowsOfAWiderBufferGiveTheFileOfTheSamePicture) {
  Result<Picture> picture = Picture::create(3, 2);
  ASSERT_TRUE(picture.ok());
  // Red, green and blue bytes, 4 pixels a row of which the last is not part of the rows.
  std::vector<std::uint8_t> rgb(2 * 4 * 3, 0xEE);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      picture->at(x, y) = opaque(x * 90, y * 200, 40 + x);
      std::uint8_t* pixel = rgb.data() + (y * 4 + x) * 3;
      pixel[0] = redOf(picture->at(x, y)), pixel[1] = greenOf(picture->at(x, y));
      pixel[2] = blueOf(picture->at(x, y));
    }
  }
  // The stride is 12 bytes but only 9 belong to the picture. An encoder that ignored either number
  // would let the 0xEE filler into the file.
  const PixelRows rows{.firstRow = rgb.data(), .strideBytes = 12, .width = 3, .height = 2};
  EXPECT_EQ(encodeBmp24(rows), encodeBmp24(rowsOf(picture.value())));
}

TEST(EncodeBmp, RowsTooLargeForTheFormatGiveNoFile) {
  const std::uint8_t pixel[4] = {};
  // The rows would need 40000 x 120000 = 4.8 billion bytes, more than a 32-bit size field can
  // hold. The buffer has just four bytes, so the refusal must come before any row is read.
  const PixelRows rows{.firstRow = pixel, .strideBytes = 0, .width = 40000, .height = 40000};
  EXPECT_TRUE(encodeBmp24(rows).empty());
  EXPECT_TRUE(encodeBmp32(rows).empty());
}

}  // namespace
}  // namespace taliro::graphics
