// Encoding rows of either layout and decoding them again (the tools encode with libjpeg on Linux).
#include "graphics/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/picture_fixtures.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

using test::quadrant;

constexpr int tolerance = 12;  // per colour channel at quality 90 on flat quadrants
constexpr int edge = 2;        // chroma subsampling blurs colour across the quadrants' borders

bool nearBorder(int at, int split) {
  return at >= split - edge && at < split + edge;
}

void expectQuadrants(const Picture& picture, int splitX, int splitY) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (nearBorder(x, splitX) || nearBorder(y, splitY)) continue;
      const Pixel want = quadrant(x, y, splitX, splitY), got = picture.at(x, y);
      ASSERT_LE(std::abs(redOf(got) - redOf(want)), tolerance) << x << "," << y;
      ASSERT_LE(std::abs(greenOf(got) - greenOf(want)), tolerance) << x << "," << y;
      ASSERT_LE(std::abs(blueOf(got) - blueOf(want)), tolerance) << x << "," << y;
    }
  }
}

TEST(JpegCodec, ARectangleOfAPictureRoundTrips) {
  // The quadrants of the rectangle (8, 8, 16, 16) meet at (16, 16) of the picture.
  Picture picture = Picture::create(40, 32, 0xFF000000u).value();
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 40; ++x) picture.at(x, y) = quadrant(x - 8, y - 8, 8, 8);
  }
  auto jpeg = encodeJpeg(rowsOf(picture, 8, 8, 16, 16), 90);
  ASSERT_TRUE(jpeg) << jpeg.error().what;
  auto decoded = decodeJpeg(asBytes(*jpeg));
  ASSERT_TRUE(decoded) << decoded.error().what;
  ASSERT_EQ(decoded->width(), 16);
  ASSERT_EQ(decoded->height(), 16);
  expectQuadrants(*decoded, 8, 8);
}

TEST(JpegCodec, RgbRowsRoundTrip) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Pixel p = quadrant(x, y, 8, 8);
      rgb.insert(rgb.end(), {redOf(p), greenOf(p), blueOf(p)});
    }
  }
  const PixelRows rows{.firstRow = rgb.data(), .strideBytes = 48, .width = 16, .height = 16};
  auto jpeg = encodeJpeg(rows, 90);
  ASSERT_TRUE(jpeg) << jpeg.error().what;
  auto decoded = decodeJpeg(asBytes(*jpeg));
  ASSERT_TRUE(decoded) << decoded.error().what;
  expectQuadrants(*decoded, 8, 8);
}

TEST(JpegCodec, RefusesWhatItCannotEncode) {
  const Picture picture = Picture::create(4, 4).value();
  EXPECT_FALSE(encodeJpeg(rowsOf(picture, 0, 0, 4, 4), minJpegQuality - 1));
  EXPECT_FALSE(encodeJpeg(rowsOf(picture, 0, 0, 4, 4), maxJpegQuality + 1));
  EXPECT_FALSE(encodeJpeg(rowsOf(picture, 0, 0, 0, 4), 80));
  EXPECT_FALSE(encodeJpeg(PixelRows{}, 80));
}

// Bytes between two markers only make libjpeg warn: a tile still draws, a frame file is refused.
}  // namespace
}  // namespace taliro::graphics
