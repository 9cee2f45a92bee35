#include "taliro/encoding/frame_encoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "graphics/drawing.h"
#include "graphics/picture_format.h"
#include "taliro/encoding/tile_diff.h"

namespace taliro::tools {
namespace {

// A frame of one colour in either layout, with pixels that can be set afterwards.
class TestFrame {
 public:
  TestFrame(std::int32_t width, std::int32_t height, PixelLayout layout, std::uint32_t rgb)
      : width_(width), height_(height), layout_(layout) {
    pixels_.resize(static_cast<std::size_t>(width) * height * bytesPerPixel());
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) set(x, y, rgb);
    }
  }

  void set(std::int32_t x, std::int32_t y, std::uint32_t rgb) {
    unsigned char* pixel = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    const unsigned char red = rgb >> 16, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    if (layout_ == PixelLayout::rgb24) {
      pixel[0] = red, pixel[1] = green, pixel[2] = blue;
    } else {
      pixel[0] = blue, pixel[1] = green, pixel[2] = red, pixel[3] = 0;
    }
  }

  std::uint32_t rgbAt(std::int32_t x, std::int32_t y) const {
    const unsigned char* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * bytesPerPixel();
    return layout_ == PixelLayout::rgb24 ? (p[0] << 16 | p[1] << 8 | p[2]) : (p[2] << 16 | p[1] << 8 | p[0]);
  }

  FrameView view() const {
    return {.firstRow = pixels_.data(),
            .strideBytes = static_cast<std::size_t>(width_) * bytesPerPixel(),
            .width = width_,
            .height = height_,
            .layout = layout_};
  }

 private:
  std::size_t bytesPerPixel() const { return layout_ == PixelLayout::rgb24 ? 3 : 4; }
  std::int32_t width_, height_;
  PixelLayout layout_;
  std::vector<unsigned char> pixels_;
};

std::vector<std::int32_t> numbersOf(const std::vector<TilePicture>& tiles) {
  std::vector<std::int32_t> numbers;
  for (const TilePicture& tile : tiles) numbers.push_back(tile.tileNumber);
  return numbers;
}

// The frame as the player shows it: every stored tile decoded and drawn at its tile's corner.
class ShownFrame {
 public:
  ShownFrame(std::int32_t width, std::int32_t height)
      : picture_(graphics::Picture::create(width, height).value()) {}

  void draw(const std::vector<TilePicture>& tiles) {
    for (const TilePicture& tile : tiles) {
      EXPECT_TRUE(isSeparatorSafePicture(tile.bytes));
      auto decoded = graphics::decodePicture(graphics::asBytes(tile.bytes));
      ASSERT_TRUE(decoded) << decoded.error().what;
      const PixelRect rect = tileRect(tile.tileNumber, picture_.width(), picture_.height());
      graphics::drawPicture(picture_, *decoded, rect.x, rect.y);
    }
  }

  // Every pixel is the frame's; the tiles here are few-coloured, so stored lossless.
  void expectToShow(const TestFrame& frame) const {
    for (std::int32_t y = 0; y < picture_.height(); ++y) {
      for (std::int32_t x = 0; x < picture_.width(); ++x) {
        ASSERT_EQ(picture_.at(x, y) & 0xFFFFFF, frame.rgbAt(x, y)) << x << "," << y;
      }
    }
  }

 private:
  graphics::Picture picture_;
};

class FrameEncoderTest : public ::testing::TestWithParam<PixelLayout> {};

TEST_P(FrameEncoderTest, StoresAllTilesFirstThenOnlyTheChangedOnes) {
  WorkerPool pool(4);
  FrameEncoder encoder(pool, {.quality = 90});
  // 105x57: tiles of 10x5, the last column 15 and the last row 12 pixels wide.
  TestFrame frame(105, 57, GetParam(), 0x2080C0);
  ShownFrame shown(105, 57);
  auto first = encoder.encodeChanges(frame.view());
  ASSERT_TRUE(first) << first.error().what;
  ASSERT_EQ(first->size(), 100u);
  for (std::size_t i = 0; i < first->size(); ++i) {
    EXPECT_EQ((*first)[i].tileNumber, static_cast<std::int32_t>(i + 1));
  }
  shown.draw(*first);
  shown.expectToShow(frame);

  auto unchanged = encoder.encodeChanges(frame.view());
  ASSERT_TRUE(unchanged);
  EXPECT_TRUE(unchanged->empty());

  frame.set(65, 16, 0xFF0000);   // tile 37
  frame.set(104, 56, 0xFF0000);  // tile 100
  auto changed = encoder.encodeChanges(frame.view());
  ASSERT_TRUE(changed);
  EXPECT_EQ(numbersOf(*changed), (std::vector<std::int32_t>{37, 100}));
  shown.draw(*changed);
  shown.expectToShow(frame);

  // Compared with the frame before, not the first: tile 37 back as it was is a change again.
  frame.set(65, 16, 0x2080C0);
  auto back = encoder.encodeChanges(frame.view());
  ASSERT_TRUE(back);
  EXPECT_EQ(numbersOf(*back), (std::vector<std::int32_t>{37}));
  shown.draw(*back);
  shown.expectToShow(frame);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, FrameEncoderTest,
                         ::testing::Values(PixelLayout::rgb24, PixelLayout::picture32), [](const auto& info) {
                           return info.param == PixelLayout::rgb24 ? "Rgb" : "Picture";
                         });

// With a threshold, noise below it stores nothing, a real change is stored, and drift is measured from
// what the player shows, so small steps add up until they pass the threshold.
TEST(FrameEncoder, AThresholdKeepsNoiseOutAndChangesIn) {
  WorkerPool pool(2);
  FrameEncoder encoder(pool, {.quality = 90, .changeThreshold = 2.0});
  // 100x50: tiles of 10x5, 150 channel values each.
  TestFrame frame(100, 50, PixelLayout::rgb24, 0x808080);
  ASSERT_TRUE(encoder.encodeChanges(frame.view()));
  const auto grey = [](int level) { return std::uint32_t(level) * 0x010101u; };
  // Every pixel of tile 1 one level up: a mean difference of 1.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 10; ++x) frame.set(x, y, grey(0x81));
  }
  auto noise = encoder.encodeChanges(frame.view());
  ASSERT_TRUE(noise);
  EXPECT_TRUE(noise->empty());
  // One more level: 2, still not above the threshold; a third: 3 from what is shown, stored.
  for (int level : {0x82, 0x83}) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 10; ++x) frame.set(x, y, grey(level));
    }
    auto step = encoder.encodeChanges(frame.view());
    ASSERT_TRUE(step);
    EXPECT_EQ(numbersOf(*step), level == 0x82 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{1});
  }
  // A few strongly changed pixels in tile 46: 4 white pixels on grey, a mean difference of 10.
  for (int x = 50; x < 54; ++x) frame.set(x, 20, 0xFFFFFF);
  auto block = encoder.encodeChanges(frame.view());
  ASSERT_TRUE(block);
  EXPECT_EQ(numbersOf(*block), (std::vector<std::int32_t>{46}));
}

TEST(FrameEncoder, ComparesOnlyTheTilesTheReportsReach) {
  WorkerPool pool(2);
  FrameEncoder encoder(pool, {});
  TestFrame frame(100, 100, PixelLayout::picture32, 0x808080);
  const std::vector<PixelRect> none;
  ASSERT_EQ(encoder.encodeChanges(frame.view(), &none)->size(), 100u);  // the first frame: all of it
  frame.set(5, 5, 0xFF0000);                                            // tile 1
  frame.set(95, 95, 0xFF0000);                                          // tile 100
  // The reports reach tiles 1, 2, 11 and 12 only: tile 100 is not looked at.
  const std::vector<PixelRect> topLeft = {{3, 3, 10, 10}};
  EXPECT_EQ(numbersOf(*encoder.encodeChanges(frame.view(), &topLeft)), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(encoder.encodeChanges(frame.view(), &none)->empty());
  // A full comparison finds it.
  EXPECT_EQ(numbersOf(*encoder.encodeChanges(frame.view())), (std::vector<std::int32_t>{100}));
}

TEST(TileDiff, FindsTheTilesAnAreaReaches) {
  // 105x57: tiles of 10x5; the last column (x 90 to 104) and row (y 45 to 56) take the remainder.
  const struct {
    PixelRect area;
    std::vector<std::int32_t> tiles;
  } rows[] = {{{0, 0, 1, 1}, {1}},     {{9, 4, 2, 2}, {1, 2, 11, 12}}, {{104, 56, 1, 1}, {100}},
              {{95, 50, 5, 5}, {100}}, {{0, 44, 1, 2}, {81, 91}},      {{0, 0, 105, 57}, {}},
              {{20, 20, 0, 5}, {}}};
  for (const auto& row : rows) {
    const TileSet tiles = tilesTouching({row.area}, 105, 57);
    std::vector<std::int32_t> numbers;
    for (std::int32_t k = 1; k <= 100; ++k) {
      if (tiles.test(static_cast<std::size_t>(k - 1))) numbers.push_back(k);
    }
    if (row.area.width == 105) {
      EXPECT_EQ(numbers.size(), 100u);
    } else {
      EXPECT_EQ(numbers, row.tiles) << row.area.x << "," << row.area.y;
    }
  }
}

// Measured over the colour bytes alone: the fourth byte of a pixel word is no colour, and a difference
// spread over a tile wide enough for whole sixteen-byte steps counts like one in a narrow tile.
TEST(TileDifference, CountsColourBytesOnly) {
  const auto view = [](std::vector<std::uint8_t>& bytes, std::int32_t width, PixelLayout layout) {
    return FrameView{
        .firstRow = bytes.data(), .strideBytes = bytes.size(), .width = width, .height = 1, .layout = layout};
  };
  for (std::int32_t width : {3, 37}) {
    std::vector<std::uint8_t> words(static_cast<std::size_t>(width) * 4, 100);
    std::vector<std::uint8_t> other = words;
    for (std::size_t i = 3; i < other.size(); i += 4) other[i] = 7;    // the fourth bytes differ a lot
    for (std::size_t i = 0; i < other.size(); i += 4) other[i] = 103;  // blue 3 up in every pixel
    const PixelRect rect{0, 0, width, 1};
    EXPECT_DOUBLE_EQ(meanTileDifference(view(words, width, PixelLayout::picture32),
                                        view(other, width, PixelLayout::picture32), rect),
                     1.0)
        << width;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * 3, 50), brighter(rgb.size(), 52);
    EXPECT_DOUBLE_EQ(meanTileDifference(view(rgb, width, PixelLayout::rgb24),
                                        view(brighter, width, PixelLayout::rgb24), rect),
                     2.0)
        << width;
  }
}

TEST(FrameEncoder, RefusesFramesTooSmallOrOfAnotherSize) {
  WorkerPool pool(1);
  FrameEncoder encoder(pool, {});
  auto tiny = encoder.encodeChanges(TestFrame(9, 40, PixelLayout::rgb24, 0).view());
  ASSERT_FALSE(tiny);
  EXPECT_NE(tiny.error().what.find("at least 10x10"), std::string::npos) << tiny.error().what;
  ASSERT_TRUE(encoder.encodeChanges(TestFrame(40, 30, PixelLayout::rgb24, 0).view()));
  auto other = encoder.encodeChanges(TestFrame(30, 40, PixelLayout::rgb24, 0).view());
  ASSERT_FALSE(other);
  EXPECT_NE(other.error().what.find("same size"), std::string::npos) << other.error().what;
}

}  // namespace
}  // namespace taliro::tools
