// Every tile format the encoder writes, read back by the player's own decoders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/bmp_encoder.h"
#include "graphics/drawing.h"
#include "graphics/picture_format.h"
#include "taliro/encoding/gif_writer.h"
#include "taliro/encoding/rle8_bmp_writer.h"
#include "taliro/encoding/tile_diff.h"
#include "taliro/encoding/tile_encoder.h"
#include "taliro/encoding/tile_palette.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

// An RGB tile whose pixels come from a function of x and y.
struct TestTile {
  std::int32_t width, height;
  std::vector<std::uint8_t> rgb;

  template <class Colour>
  TestTile(std::int32_t w, std::int32_t h, Colour colour) : width(w), height(h) {
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        const std::uint32_t c = colour(x, y);
        rgb.insert(rgb.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
      }
    }
  }
  FrameView view() const {
    return {.firstRow = rgb.data(), .strideBytes = std::size_t(width) * 3, .width = width, .height = height};
  }
  std::uint32_t at(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
};

// A small generator, so the noisy fixtures are the same on every run.
std::uint32_t scramble(std::uint32_t x, std::uint32_t y) {
  std::uint32_t h = x * 73856093u ^ y * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// The largest difference of any channel between the tile and the decoded picture; -1 when it does
// not decode to the tile's size.
int worstDifference(const TestTile& tile, std::string_view bytes) {
  auto picture = graphics::decodePicture(graphics::asBytes(bytes));
  if (!picture || picture->width() != tile.width || picture->height() != tile.height) return -1;
  int worst = 0;
  for (std::int32_t y = 0; y < tile.height; ++y) {
    for (std::int32_t x = 0; x < tile.width; ++x) {
      const std::uint32_t want = tile.at(x, y), got = picture->at(x, y) & 0xFFFFFF;
      for (int shift : {0, 8, 16}) {
        worst = std::max(worst, std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)));
      }
    }
  }
  return worst;
}

const TestTile flat(192, 108, [](auto, auto) { return 0x3366CCu; });
// Dark strokes on white with a few shades between: text.
const TestTile text(192, 108, [](std::int32_t x, std::int32_t y) {
  const std::uint32_t shade =
      (x % 9 < 2 || y % 13 == 4) && (x / 9 + y / 13) % 3 != 0 ? 0x20 + (x % 3) * 0x30 : 0xFF;
  return shade * 0x010101u;
});
// Exactly 256 colours, scattered, in a tile large enough that the LZW table fills and starts again.
const TestTile noise256(200, 150,
                        [](std::int32_t x, std::int32_t y) { return (scramble(x, y) & 0xFF) * 0x010203u; });
// 257 colours: the first 256 as above, one more in one pixel.
const TestTile noise257(200, 150, [](std::int32_t x, std::int32_t y) {
  return x == 199 && y == 149 ? 0x123457u : (scramble(x, y) & 0xFF) * 0x010203u;
});
// A smooth gradient with grain: a photo.
const TestTile photo(192, 108, [](std::int32_t x, std::int32_t y) {
  const std::uint32_t grain = scramble(x, y) & 7;
  return ((x + grain) << 16) | ((y * 2 + grain) << 8) | ((x + y) / 2 + grain);
});

TEST(TileFormats, PaletteFormatsRoundTripExactlyThroughThePlayersDecoders) {
  for (const TestTile* tile : {&flat, &text, &noise256}) {
    auto analysis = analyseTile(tile->view());
    ASSERT_TRUE(analysis.indexed);
    for (int attempt = 0; attempt < 3; ++attempt) {
      const IndexedTile indexed = withColoursReordered(*analysis.indexed, attempt);
      const std::string gif = encodeGif(indexed), bmp = encodeRle8Bmp(indexed);
      EXPECT_EQ(graphics::sniffPictureFormat(graphics::asBytes(gif)), graphics::PictureFormat::gif);
      EXPECT_EQ(graphics::sniffPictureFormat(graphics::asBytes(bmp)), graphics::PictureFormat::bmp);
      EXPECT_EQ(worstDifference(*tile, gif), 0) << tile->width << " attempt " << attempt;
      EXPECT_EQ(worstDifference(*tile, bmp), 0) << tile->width << " attempt " << attempt;
    }
  }
  // Rows of one colour run longer than one RLE run can hold; rows of odd literal lengths.
  const TestTile wide(
      600, 7, [](std::int32_t x, std::int32_t y) { return x < 300 + y ? 0u : (x * 7 % 5) * 0x404040u; });
  EXPECT_EQ(worstDifference(wide, encodeRle8Bmp(*analyseTile(wide.view()).indexed)), 0);
}

TEST(TileFormats, DirectBmpRoundTripsExactlyInBothLayouts) {
  EXPECT_EQ(worstDifference(photo, graphics::encodeBmp24(photo.view())), 0);
  EXPECT_EQ(worstDifference(photo, graphics::encodeBmp32(photo.view())), 0);
  // The screen's layout: blue, green, red and a byte that means nothing.
  std::vector<std::uint8_t> words;
  for (std::size_t i = 0; i < photo.rgb.size(); i += 3) {
    words.insert(words.end(), {photo.rgb[i + 2], photo.rgb[i + 1], photo.rgb[i], 0x41});
  }
  const FrameView screen{.firstRow = words.data(),
                         .strideBytes = 192 * 4,
                         .width = 192,
                         .height = 108,
                         .layout = PixelLayout::picture32};
  EXPECT_EQ(worstDifference(photo, encodeTile(screen, {0, 0, 192, 108}, {.lossless = true}).value()), 0);
  EXPECT_LE(worstDifference(photo, encodeTile(screen, {0, 0, 192, 108}, {}).value()), 40);
}

struct Choice {
  const char* name;
  const TestTile* tile;
  bool lossless;
  graphics::PictureFormat expected;
  int tolerance;
  int bmpBits = 0;  // bits per pixel of an expected BMP
};

TEST(TileFormats, EachTileIsStoredInTheFormatThatSuitsIt) {
  const Choice choices[] = {
      {"flat", &flat, false, graphics::PictureFormat::gif, 0},
      {"text", &text, false, graphics::PictureFormat::gif, 0},
      {"256 colours", &noise256, true, graphics::PictureFormat::bmp, 0, 8},
      {"257 colours", &noise257, false, graphics::PictureFormat::jpeg, 255},
      {"257 colours, lossless", &noise257, true, graphics::PictureFormat::bmp, 0, 24},
      {"photo", &photo, false, graphics::PictureFormat::jpeg, 40},
      {"photo, lossless", &photo, true, graphics::PictureFormat::bmp, 0, 24},
  };
  for (const Choice& choice : choices) {
    auto bytes = encodeTile(choice.tile->view(), {0, 0, choice.tile->width, choice.tile->height},
                            {.lossless = choice.lossless});
    ASSERT_TRUE(bytes) << choice.name;
    EXPECT_TRUE(isSeparatorSafePicture(*bytes)) << choice.name;
    EXPECT_EQ(graphics::sniffPictureFormat(graphics::asBytes(*bytes)), choice.expected) << choice.name;
    if (choice.bmpBits != 0) {
      EXPECT_EQ(static_cast<int>((*bytes)[28]), choice.bmpBits) << choice.name;
    }
    const int difference = worstDifference(*choice.tile, *bytes);
    EXPECT_GE(difference, 0) << choice.name;
    EXPECT_LE(difference, choice.tolerance) << choice.name;
  }
}

TEST(TileFormats, BytesThatWouldHoldASeparatorAreMadeAgain) {
  // Grey 0x41 beside 0x41 4x 4x: the GIF colour table reads "AAAA" in this order.
  const TestTile grey(40, 20, [](std::int32_t x, std::int32_t) { return x < 20 ? 0x414141u : 0x414243u; });
  const IndexedTile indexed = *analyseTile(grey.view()).indexed;
  ASSERT_FALSE(isSeparatorSafePicture(encodeGif(indexed)));
  // Over 256 colours with a row of grey 0x41: the 24-bit BMP holds "AAAA".
  const TestTile greyRow(
      300, 4, [](std::int32_t x, std::int32_t y) { return y == 0 ? 0x414141u : std::uint32_t(x * 5); });
  ASSERT_FALSE(isSeparatorSafePicture(graphics::encodeBmp24(greyRow.view())));
  for (const TestTile* tile : {&grey, &greyRow}) {
    auto bytes = encodeTile(tile->view(), {0, 0, tile->width, tile->height}, {.lossless = true});
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(isSeparatorSafePicture(*bytes));
    EXPECT_EQ(worstDifference(*tile, *bytes), 0);
  }
}

TEST(TileFormats, AChangedPartIsStoredAloneAndDrawnOverWhatIsShown) {
  // A pointer moved onto a photo: a few pixels change, and no palette holds the whole tile.
  const TestTile pointed(192, 108, [](std::int32_t x, std::int32_t y) {
    return x >= 60 && x < 72 && y >= 30 && y < 30 + (x - 60) * 2 ? 0xFFFFFFu : photo.at(x, y);
  });
  const FrameView previous = photo.view();
  for (bool lossless : {false, true}) {
    auto bytes = encodeTile(pointed.view(), {0, 0, 192, 108}, {.lossless = lossless}, &previous);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(isSeparatorSafePicture(*bytes));
    EXPECT_EQ(graphics::sniffPictureFormat(graphics::asBytes(*bytes)), graphics::PictureFormat::gif);
    EXPECT_LT(bytes->size(), 1000u);
    graphics::Picture shown = graphics::Picture::create(192, 108).value();
    for (std::int32_t y = 0; y < 108; ++y) {
      for (std::int32_t x = 0; x < 192; ++x) shown.at(x, y) = 0xFF000000u | photo.at(x, y);
    }
    graphics::drawPicture(shown, graphics::decodePicture(graphics::asBytes(*bytes)).value(), 0, 0);
    for (std::int32_t y = 0; y < 108; ++y) {
      for (std::int32_t x = 0; x < 192; ++x)
        ASSERT_EQ(shown.at(x, y) & 0xFFFFFF, pointed.at(x, y)) << x << "," << y;
    }
  }
}

TEST(ChangeDetection, AThresholdIgnoresNoiseButNotASmallSharpChange) {
  const TestTile base(192, 108, [](auto, auto) { return 0x808080u; });
  const TestTile noisy(
      192, 108, [](std::int32_t x, std::int32_t y) { return 0x7E7E7Eu + (scramble(x, y) % 5) * 0x010101u; });
  const TestTile cursor(192, 108, [](std::int32_t x, std::int32_t y) {
    return x >= 100 && x < 102 && y >= 40 && y < 56 ? 0u : 0x808080u;
  });
  const TestTile onePixel(
      192, 108, [](std::int32_t x, std::int32_t y) { return x == 191 && y == 107 ? 0x818080u : 0x808080u; });
  const PixelRect all{0, 0, 192, 108};
  EXPECT_FALSE(tileChanged(base.view(), noisy.view(), all, lossyInputChangeThreshold));
  EXPECT_TRUE(tileChanged(base.view(), cursor.view(), all, lossyInputChangeThreshold));
  EXPECT_FALSE(tileChanged(base.view(), onePixel.view(), all, lossyInputChangeThreshold));
  // Exact input: the one pixel counts.
  EXPECT_TRUE(tileChanged(base.view(), onePixel.view(), all, 0));
}

}  // namespace
}  // namespace taliro::tools
