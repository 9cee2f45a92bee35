/*
 * Pins down the built-in pointer icon, first as raw bytes and then as a decoded picture. The byte
 * test reads the icon directory and the bitmap header behind it directly, without the decoder. The
 * fixture decodes the same icon before each of its tests and requires 32 by 32 pixels, so the
 * tests can address columns and rows 0 to 31.
 */
#include "assets/pointer_mark.h"

#include <gtest/gtest.h>

#include "graphics/picture_format.h"

namespace taliro {
namespace {

// Low byte first. The top byte is widened to unsigned before its shift, because a promoted int
// would have its sign bit set by values from 0x80. There is no bounds check: at + 3 must lie
// inside the span.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t{bytes[at + 3]} << 24);
}
std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

TEST(PointerMark, IsOne32By32IconWithColourRowsAndMask) {
  const auto ico = assets::pointerMarkIco();
  // 22 directory bytes plus 3240 image bytes: a 40-byte header, 32 * 32 * 3 = 3072 of colour and
  // 32 * 4 = 128 of mask. Asserted first because the reads below rely on the size.
  ASSERT_EQ(ico.size(), 3262u);
  EXPECT_EQ(readU16(ico, 0), 0);       // reserved
  EXPECT_EQ(readU16(ico, 2), 1);       // icon
  EXPECT_EQ(readU16(ico, 4), 1);       // one image
  EXPECT_EQ(ico[6], 32);               // width
  EXPECT_EQ(ico[7], 32);               // height
  EXPECT_EQ(readU16(ico, 12), 24);     // bits per pixel
  EXPECT_EQ(readU32(ico, 14), 3240u);  // image bytes
  EXPECT_EQ(readU32(ico, 18), 22u);    // image offset
  EXPECT_EQ(readU32(ico, 22), 40u);    // BITMAPINFOHEADER
  EXPECT_EQ(readU32(ico, 26), 32u);
  EXPECT_EQ(readU32(ico, 30), 64u);  // colour rows and mask rows
  EXPECT_EQ(readU16(ico, 34), 1);
  EXPECT_EQ(readU16(ico, 36), 24);
  EXPECT_EQ(readU32(ico, 38), 0u);  // uncompressed
}

class DecodedPointerMark : public ::testing::Test {
 protected:
  void SetUp() override {
    auto decoded = graphics::decodePicture(assets::pointerMarkIco());
    // A fatal failure in SetUp keeps the test body from running, so no test sees an undecoded
    // mark_.
    ASSERT_TRUE(decoded) << decoded.error().what;
    mark_ = std::move(decoded).value();
    ASSERT_EQ(mark_.width(), 32);
    ASSERT_EQ(mark_.height(), 32);
  }
  bool transparent(int x, int y) const { return graphics::alphaOf(mark_.at(x, y)) == 0; }
  bool body(int x, int y) const { return mark_.at(x, y) == bodyColour; }

  static constexpr graphics::Pixel bodyColour = graphics::opaque(0xC0, 0xFF, 0xFF);
  static constexpr graphics::Pixel glowColour = graphics::opaque(0xFF, 0xFF, 0xFF);
  graphics::Picture mark_;
};

TEST_F(DecodedPointerMark, IsAPaleCyanArrowWithItsTipNearTheTopLeft) {
  for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
    EXPECT_TRUE(transparent(x, y)) << x << ", " << y;
  }
  EXPECT_TRUE(body(5, 5));  // the tip
  EXPECT_TRUE(transparent(4, 4));
  EXPECT_TRUE(body(8, 14));
  EXPECT_TRUE(mark_.hasTransparency());
}

TEST_F(DecodedPointerMark, HoldsOnlyBodyGlowAndTransparencyWithAGapBetweenThem) {
  int bodyPixels = 0;
  int glowPixels = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (transparent(x, y)) continue;
      const graphics::Pixel pixel = mark_.at(x, y);
      ASSERT_TRUE(pixel == bodyColour || pixel == glowColour) << x << ", " << y << ": " << std::hex << pixel;
      if (pixel == glowColour) {
        ++glowPixels;
        continue;
      }
      ++bodyPixels;
      // Every neighbour of the body is body or the transparent line; the glow never touches it.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          // Must come before the next line, which would read outside the picture for a body pixel
          // on the border.
          ASSERT_TRUE(nx >= 0 && ny >= 0 && nx < 32 && ny < 32) << "the body reaches the edge";
          EXPECT_TRUE(body(nx, ny) || transparent(nx, ny)) << nx << ", " << ny;
        }
      }
    }
  }
  // Without these two counts, a fully transparent picture would pass the loop.
  EXPECT_GT(bodyPixels, 100);
  EXPECT_GT(glowPixels, bodyPixels / 2);
}

}  // namespace
}  // namespace taliro
