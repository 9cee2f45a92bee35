#include "taliro/video/frame_conversion.h"

#include <gtest/gtest.h>

#include "taliro/video/yuv_conversion.h"
#include "video/video_fixtures.h"

namespace taliro::tools::video {
namespace {

using test::pixelsOf;
using test::screenFrame;

std::vector<std::uint8_t> planesOf(const AVFrame& frame) {
  std::vector<std::uint8_t> bytes;
  for (int plane = 0; plane < 3; ++plane) {
    const int width = plane == 0 ? frame.width : (frame.width + 1) / 2;
    const int height = plane == 0 ? frame.height : (frame.height + 1) / 2;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = frame.data[plane] + static_cast<std::ptrdiff_t>(y) * frame.linesize[plane];
      bytes.insert(bytes.end(), row, row + width);
    }
  }
  return bytes;
}

FrameConversion yuvConversion(std::int32_t width, std::int32_t height) {
  auto conversion = FrameConversion::create({.sourceWidth = width,
                                             .sourceHeight = height,
                                             .width = width,
                                             .height = height,
                                             .format = AV_PIX_FMT_YUV420P});
  EXPECT_TRUE(conversion) << conversion.error().what;
  return std::move(*conversion);
}

// BT.709 in limited range: the values every player turns back into the colours.
TEST(YuvConversion, GivesTheBt709ValuesOfPlainColours) {
  const struct {
    test::Rgb colour;
    int y, cb, cr;
  } rows[] = {{{255, 255, 255}, 235, 128, 128}, {{0, 0, 0}, 16, 128, 128},
              {{255, 0, 0}, 63, 102, 240},      {{0, 255, 0}, 173, 42, 26},
              {{0, 0, 255}, 32, 240, 118},      {{128, 128, 128}, 126, 128, 128}};
  for (const auto& row : rows) {
    RgbImage image{4, 2, std::vector<unsigned char>(4 * 2 * 3)};
    test::fill(image, 0, 0, 4, 2, row.colour);
    FrameConversion conversion = yuvConversion(4, 2);
    ASSERT_FALSE(conversion.convert(pixelsOf(image)));
    const AVFrame& frame = conversion.frame();
    EXPECT_EQ(frame.data[0][0], row.y) << int(row.colour.red) << "," << int(row.colour.green);
    EXPECT_EQ(frame.data[1][0], row.cb) << int(row.colour.red) << "," << int(row.colour.green);
    EXPECT_EQ(frame.data[2][0], row.cr) << int(row.colour.red) << "," << int(row.colour.green);
  }
}

// Converting only the changed areas gives the picture a whole conversion gives, odd sides included.
TEST(YuvConversion, ChangedAreasAloneGiveTheWholeConversion) {
  for (auto [width, height] : {std::pair{64, 48}, std::pair{45, 27}}) {
    const RgbImage first = screenFrame(width, height, 0);
    const RgbImage second = screenFrame(width, height, 1);
    // The block moved: it was left of x = side, it is now between side / 2 and 1.5 side; the rows it
    // spans. The areas handed over are odd-edged, as composition reports them.
    const std::int32_t side = test::blockSide(width, height);
    const PixelRect moved[] = {{0, height / 2 - side / 2 - 1, side * 3 / 2 + 1, side + 3}};
    FrameConversion partial = yuvConversion(width, height);
    ASSERT_FALSE(partial.convert(pixelsOf(first)));
    ASSERT_FALSE(partial.convert(pixelsOf(second), moved));
    FrameConversion whole = yuvConversion(width, height);
    ASSERT_FALSE(whole.convert(pixelsOf(second)));
    EXPECT_EQ(planesOf(partial.frame()), planesOf(whole.frame())) << width << "x" << height;
    // Nothing named as changed: the picture stays the first.
    FrameConversion firstOnly = yuvConversion(width, height);
    ASSERT_FALSE(firstOnly.convert(pixelsOf(first)));
    ASSERT_FALSE(firstOnly.convert(pixelsOf(second), std::span<const PixelRect>()));
    EXPECT_NE(planesOf(firstOnly.frame()), planesOf(whole.frame()));
  }
}

TEST(YuvConversion, WidensAreasToEvenEdgesWithinThePicture) {
  EXPECT_EQ(evenArea({3, 5, 4, 2}, 64, 48).x, 2);
  EXPECT_EQ(evenArea({3, 5, 4, 2}, 64, 48).width, 6);
  EXPECT_EQ(evenArea({3, 5, 4, 2}, 64, 48).height, 4);
  EXPECT_EQ(evenArea({40, 20, 5, 7}, 45, 27).width, 5);   // to the odd last column
  EXPECT_EQ(evenArea({40, 20, 5, 7}, 45, 27).height, 7);  // and row
}

// libswscale would read outside a picture whose last row starts beyond 2^31 bytes (it crashed in
// sws_scale): the conversion refuses such a source before it allocates anything.
TEST(FrameConversion, RefusesASourceTheScalerCannotRead) {
  const auto from = [](std::int32_t width, std::int32_t height) {
    return FrameConversion::create({.sourceWidth = width,
                                    .sourceHeight = height,
                                    .sourceLayout = graphics::PixelLayout::picture32,
                                    .width = 64,
                                    .height = 64,
                                    .format = AV_PIX_FMT_RGB24});
  };
  auto refused = from(23171, 23171);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().what, "the scaler cannot take a 23171x23171 picture");
  EXPECT_TRUE(from(23170, 23170)) << "its last row starts 2147302920 bytes in";
}

}  // namespace
}  // namespace taliro::tools::video
