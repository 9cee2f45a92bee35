// Encoding rows of either layout and decoding them again (the tools encode with libjpeg on Linux), and
// decoding straight onto a picture.
#include "graphics/jpeg_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/drawing.h"
#include "graphics/jpeg_structure.h"
#include "graphics/picture_fixtures.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

using test::quadrant;

constexpr int tolerance = 12;  // per colour channel at quality 90 on flat quadrants
constexpr int edge = 2;        // chroma subsampling blurs colour across the quadrants' borders

// The band is half-open: with a split at 8 and an edge of 2 it takes in 6, 7, 8 and 9, two pixels
// on either side of the border.
bool nearBorder(int at, int split) {
  return at >= split - edge && at < split + edge;
}

// Compares each pixel outside the border bands with the colour quadrant() gives for the same
// place. The loops run over the decoded picture's own size, so a picture with no pixels would
// pass; check the size first where it matters. A failed ASSERT here leaves only this helper, at
// the first bad pixel, and the calling test goes on.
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
    // Shifting by 8 makes the pattern start at the rectangle's corner, so a rectangle read from
    // the wrong offset or with the wrong row length puts the colours in the wrong place.
    for (int x = 0; x < 40; ++x) picture.at(x, y) = quadrant(x - 8, y - 8, 8, 8);
  }
  auto jpeg = encodeJpeg(rowsOf(picture, 8, 8, 16, 16), 90);
  ASSERT_TRUE(jpeg) << jpeg.error().what;
  auto decoded = decodeJpeg(asBytes(*jpeg));
  ASSERT_TRUE(decoded) << decoded.error().what;
  ASSERT_EQ(decoded->width(), 16);
  ASSERT_EQ(decoded->height(), 16);
  // The decoded picture counts from the rectangle's corner, so the meeting point (16, 16) is now
  // (8, 8).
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
  // Three bytes a pixel with no padding: 16 * 3 = 48 bytes a row. The rows only point into rgb,
  // which has to outlive the encoding.
  const PixelRows rows{.firstRow = rgb.data(), .strideBytes = 48, .width = 16, .height = 16};
  auto jpeg = encodeJpeg(rows, 90);
  ASSERT_TRUE(jpeg) << jpeg.error().what;
  auto decoded = decodeJpeg(asBytes(*jpeg));
  ASSERT_TRUE(decoded) << decoded.error().what;
  expectQuadrants(*decoded, 8, 8);
}

TEST(JpegCodec, RefusesWhatItCannotEncode) {
  const Picture picture = Picture::create(4, 4).value();
  // One step outside either end of the quality range, then a rectangle without width, then rows
  // that describe nothing.
  EXPECT_FALSE(encodeJpeg(rowsOf(picture, 0, 0, 4, 4), minJpegQuality - 1));
  EXPECT_FALSE(encodeJpeg(rowsOf(picture, 0, 0, 4, 4), maxJpegQuality + 1));
  EXPECT_FALSE(encodeJpeg(rowsOf(picture, 0, 0, 0, 4), 80));
  EXPECT_FALSE(encodeJpeg(PixelRows{}, 80));
}

// Columns alternating between red and blue: a colour detail finer than 2x2 pixels.
int worstChannelError(const Picture& original, const Picture& decoded) {
  int worst = 0;
  for (int y = 0; y < original.height(); ++y) {
    for (int x = 0; x < original.width(); ++x) {
      const Pixel a = original.at(x, y), b = decoded.at(x, y);
      // Green is left out because the stripes compared here hold none, only full red or full blue.
      worst = std::max({worst, std::abs(redOf(a) - redOf(b)), std::abs(blueOf(a) - blueOf(b))});
    }
  }
  return worst;
}

TEST(JpegCodec, ChromaAtEveryPixelKeepsFineColourThatHalvedSamplingBlurs) {
  Picture stripes = Picture::create(32, 16).value();
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 32; ++x) stripes.at(x, y) = x % 2 == 0 ? opaque(255, 0, 0) : opaque(0, 0, 255);
  }
  auto errorWith = [&](ChromaSampling sampling) {
    // At quality 95 quantization costs little, so the error measured comes mainly from the
    // sampling.
    auto jpeg = encodeJpeg(rowsOf(stripes, 0, 0, 32, 16), {.quality = 95, .sampling = sampling});
    EXPECT_TRUE(jpeg);
    return worstChannelError(stripes, decodeJpeg(asBytes(*jpeg)).value());
  };
  EXPECT_LE(errorWith(ChromaSampling::everyPixel), 40);
  // Halved sampling gives a red column and its blue neighbour one averaged chroma while each keeps
  // its own luma: a red pixel comes back with blue near 150 instead of 0.
  EXPECT_GE(errorWith(ChromaSampling::halved), 100);
}

TEST(JpegCodec, OptimizedHuffmanTablesAreSmallerAndDecodeToTheSamePixels) {
  Picture picture = Picture::create(64, 48).value();
  for (int y = 0; y < 48; ++y) {
    // The XOR touches only the low five bits of the pixel value, for example 15 at (3, 2), as 47 &
    // 0x1F. This varies the blocks while leaving the quadrants recognisable.
    for (int x = 0; x < 64; ++x) picture.at(x, y) = quadrant(x, y, 20, 30) ^ ((x * 7 + y * 13) & 0x1F);
  }
  const PixelRows rows = rowsOf(picture, 0, 0, 64, 48);
  auto standard = encodeJpeg(rows, {.quality = 80});
  auto optimized = encodeJpeg(rows, {.quality = 80, .optimizedHuffman = true});
  ASSERT_TRUE(standard && optimized);
  EXPECT_LT(optimized->size(), standard->size());
  const Picture a = decodeJpeg(asBytes(*standard)).value(), b = decodeJpeg(asBytes(*optimized)).value();
  // Huffman coding loses nothing, so both files carry the same coefficients and the pixels must
  // match exactly, without a tolerance.
  EXPECT_TRUE(std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin()));
}

// A tile decoder's buffer, reused from picture to picture: each decodes as decodeJpeg decodes it, in the
// memory of the largest so far, and data cut anywhere fail, so the caller draws nothing from them.
TEST(DecodeJpegInto, DecodesLikeDecodeJpegInTheMemoryItHas) {
  Picture noise = Picture::create(48, 96).value();
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 48; ++x) noise.at(x, y) = opaque(static_cast<std::uint8_t>(x * 37 + y * 11), 90, 200);
  }
  // The largest picture has to stay first, since the address check below expects no later one to
  // need more memory.
  std::vector<std::pair<std::string, std::string>> cases = {
      {"rows of blocks", encodeJpeg(rowsOf(noise, 0, 0, 48, 96), 90).value()}};
  for (const char* name : {"jpeg_baseline.jpg", "jpeg_progressive.jpg", "jpeg_grey.jpg", "jpeg_cmyk.jpg"}) {
    cases.emplace_back(name, test::readFixture(name));
  }
  ClippedPicture buffer;
  const Pixel* memory = nullptr;
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    const Picture alone = decodeJpeg(asBytes(data)).value();
    // The result converts to true on failure, hence ASSERT_FALSE for a good decode and ASSERT_TRUE
    // for the cut data below.
    ASSERT_FALSE(decodeJpegInto(asBytes(data), PictureWindow::whole(), buffer));
    EXPECT_EQ(buffer.shape, alone.shape());
    EXPECT_EQ(buffer.part.shape(), alone.shape());
    EXPECT_TRUE(std::equal(buffer.part.pixels().begin(), buffer.part.pixels().end(), alone.pixels().begin()));
    if (memory == nullptr) memory = buffer.part.pixels().data();
    EXPECT_EQ(buffer.part.pixels().data(), memory)
        << "the first picture is the largest: its memory serves the rest";
    // Tries each length up to 16, then strides that grow with the length, such as 11 bytes at 160.
    // The full size is never reached, so each piece really is cut.
    for (std::size_t length = 0; length < data.size(); length += 1 + length / 16) {
      ClippedPicture cut;
      // Even with no window asked for, the cut has to be reported.
      ASSERT_TRUE(
          decodeJpegInto(asBytes(std::string_view(data).substr(0, length)), PictureWindow::none(), cut))
          << length;
    }
  }
}

// Bytes between two markers only make libjpeg warn: a tile still draws, a frame file is refused.
}  // namespace
}  // namespace taliro::graphics
