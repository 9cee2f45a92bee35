/*
 * Draws GBK text on small pictures of one plain colour and checks which pixels changed. One
 * rasterizer is created for the whole suite and shared by its tests, while each drawing starts on
 * a fresh canvas. Expectations come largely from measuring the same text or from a second drawing,
 * not from stored images. Measured extents are relative to the drawing position, so the tests add
 * that position before comparing.
 */
#include "graphics/text_rasterizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "graphics/colour.h"
#include "platform/gbk.h"

namespace taliro::graphics {
namespace {

// Must differ from the text and background colours, because changedBox takes every pixel of this
// colour as untouched.
constexpr Pixel paper = opaque(0x20, 0x60, 0x20);
constexpr Pixel red = opaque(255, 0, 0);
constexpr Pixel blue = opaque(0, 0, 255);
const PanelFont caption{"宋体", -33, boldWeight};  // 25 points at 96 dpi, as the caption is written
const PanelFont counter{"宋体", -13, boldWeight};  // 10 points

Picture canvas(int width, int height) {
  auto picture = Picture::create(width, height, paper);
  // EXPECT, because ASSERT can only be used in a function that returns void.
  EXPECT_TRUE(picture);
  return std::move(picture).value();
}

bool samePixels(const Picture& a, const Picture& b) {
  // The sizes are compared first: std::equal takes no end for the second range and would run past
  // a smaller picture.
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

// Starts inside out, so the first changed pixel sets all four edges through min and max: a lone
// pixel at (12, 15) gives 12, 15, 12, 15. With no change, right stays -1 and the box counts as
// empty.
struct Box {
  int left = std::numeric_limits<int>::max();
  int top = std::numeric_limits<int>::max();
  int right = -1;  // inclusive
  int bottom = -1;
  bool empty() const { return right < 0; }
};

// Where the picture differs from the plain paper.
Box changedBox(const Picture& picture) {
  Box box;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.at(x, y) == paper) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
  }
  return box;
}

// Counts exact matches only; a blend of two colours is not counted.
int countOf(const Picture& picture, Pixel value) {
  return static_cast<int>(std::count(picture.pixels().begin(), picture.pixels().end(), value));
}

class TextRasterizerTest : public ::testing::Test {
 protected:
  // googletest makes a new fixture object for each test, so the shared rasterizer has to be
  // static. It is built before the first test and deleted after the last.
  static void SetUpTestSuite() {
    auto created = TextRasterizer::create();
    ASSERT_TRUE(created) << created.error().what;
    rasterizer_ = new TextRasterizer(std::move(created).value());
  }
  static void TearDownTestSuite() { delete rasterizer_; }

  // Converts the text to GBK, the encoding draw expects, and always writes in red. Unless told
  // otherwise, it draws at (10, 10) on a 200x80 canvas with no background.
  static Picture render(std::string_view utf8, const PanelFont& font = caption,
                        std::optional<Pixel> background = std::nullopt, std::int64_t x = 10,
                        std::int64_t y = 10, int width = 200, int height = 80) {
    Picture picture = canvas(width, height);
    EXPECT_TRUE(rasterizer_->draw(picture, x, y, platform::gbk(utf8), font, red, background));
    return picture;
  }
  static TextExtent extentOf(std::string_view utf8, const PanelFont& font = caption) {
    auto extent = rasterizer_->measure(platform::gbk(utf8), font);
    EXPECT_TRUE(extent) << extent.error().what;
    // A failed measurement is recorded above, and the test goes on with a default extent instead
    // of reading a missing value.
    return extent ? extent.value() : TextExtent{};
  }

  static TextRasterizer* rasterizer_;
};
TextRasterizer* TextRasterizerTest::rasterizer_ = nullptr;

TEST_F(TextRasterizerTest, WritesChineseGlyphsInTheTextColourInsideTheCell) {
  const Picture play = render("播放");
  const TextExtent cell = extentOf("播放");
  // Two characters of 33 pixels make 66, so 60 leaves a little room for the font's own widths.
  EXPECT_GE(cell.width, 60);  // two full-width characters of a 33-pixel em
  EXPECT_GT(countOf(play, red), 20);

  const Box ink = changedBox(play);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 10);
  // ink.right is the last changed column, while 10 + cell.width is the first one behind the cell,
  // hence the strict comparison.
  EXPECT_LT(ink.right, 10 + cell.width);
  EXPECT_LT(ink.bottom, 10 + cell.height());

  // Other characters give other pixels: these are glyphs, not one missing-glyph box drawn twice.
  EXPECT_FALSE(samePixels(play, render("停止")));
  // A lone broken byte is drawn as "?", so equal pixels here would mean that the characters had
  // been lost on the way.
  EXPECT_FALSE(samePixels(play, render("??")));
  EXPECT_TRUE(samePixels(play, render("播放")));
}

TEST_F(TextRasterizerTest, TheMeasuredInkBoxHoldsEveryPixelTheTextChanges) {
  const PanelFont regular{"宋体", -20, normalWeight};
  for (const PanelFont& font : {caption, counter, regular}) {
    for (std::string_view text : {"1/120", "36000/36000", "标题 caption", "jgyq|/", "W"}) {
      const Box ink = changedBox(render(text, font, std::nullopt, 20, 20, 400, 90));
      const TextExtent extent = extentOf(text, font);
      ASSERT_FALSE(ink.empty()) << text;
      EXPECT_GE(ink.left, 20 + extent.inkLeft) << text;
      EXPECT_GE(ink.top, 20 + extent.inkTop) << text;
      EXPECT_LT(ink.right, 20 + extent.inkRight) << text;
      EXPECT_LT(ink.bottom, 20 + extent.inkBottom) << text;
      // The box is the glyphs' own, not a bound far larger than them.
      EXPECT_LE(20 + extent.inkRight - ink.right, 4) << text;
      // ink.bottom is inclusive and inkBottom exclusive, so a perfect fit already gives 1, which
      // leaves 3 pixels of slack.
      EXPECT_LE(20 + extent.inkBottom - ink.bottom, 4) << text;
    }
  }
  const TextExtent none = extentOf("");
  EXPECT_EQ(none.inkRight, none.inkLeft);
}

TEST_F(TextRasterizerTest, BoldHasMoreInkThanRegular) {
  const PanelFont regular{"宋体", -33, normalWeight};
  const Box bold = changedBox(render("播放"));
  // Counts every pixel that is no longer paper, whatever its shade, so it takes in more than the
  // pure red ones.
  const auto inkOf = [](const Picture& picture) { return picture.pixelCount() - countOf(picture, paper); };
  // Asks for more than a tenth of extra ink. Multiplying first matters in integers: 500 * 11 / 10
  // is 550, while 11 / 10 alone would be 1.
  EXPECT_GT(inkOf(render("播放")), inkOf(render("播放", regular)) * 11 / 10);
  EXPECT_FALSE(bold.empty());
}

TEST_F(TextRasterizerTest, OpaqueBackgroundFillsExactlyTheCell) {
  const TextExtent cell = extentOf("7/120", counter);
  const Picture boxed = render("7/120", counter, blue, 10, 45);
  const Box painted = changedBox(boxed);
  EXPECT_EQ(painted.left, 10);
  EXPECT_EQ(painted.top, 45);
  // The box edges are inclusive, so a cell 30 wide starting at column 10 ends at column 39.
  EXPECT_EQ(painted.right, 10 + cell.width - 1);
  EXPECT_EQ(painted.bottom, 45 + cell.height() - 1);
  EXPECT_EQ(boxed.at(10, 45), blue);  // the cell's corner holds no ink
  EXPECT_GT(countOf(boxed, red), 0);

  const Picture transparent = render("7/120", counter, std::nullopt, 10, 45);
  EXPECT_EQ(transparent.at(10, 45), paper);
  EXPECT_EQ(countOf(transparent, blue), 0);
  // The glyphs themselves are the same on either background.
  EXPECT_EQ(countOf(transparent, red), countOf(boxed, red));
}

TEST_F(TextRasterizerTest, TextEndsAtItsFirstZeroByteAndEmptyTextDrawsNothing) {
  EXPECT_TRUE(samePixels(render(std::string("播\0放", 4)), render("播")));
  const Picture blank = canvas(200, 80);
  // A background is given on purpose: if empty text still filled a cell, blue pixels would show
  // it.
  EXPECT_TRUE(samePixels(render("", caption, blue), blank));
  // The explicit length, one zero byte plus two characters of three bytes each, keeps the text
  // behind the zero, so that the rasterizer is what has to stop there.
  EXPECT_TRUE(samePixels(render(std::string("\0播放", 7), caption, blue), blank));
  EXPECT_EQ(extentOf(std::string("播\0放", 4)).width, extentOf("播").width);
}

TEST_F(TextRasterizerTest, ClipsAtEveryEdgeAsIfThePanelWereAWindowOnALargerOne) {
  // Each position is drawn on a small panel and, shifted, on one with room all round; the small panel
  // must show exactly its part of the large one.
  constexpr int width = 40;
  constexpr int height = 30;
  constexpr int margin = 120;
  const std::int64_t positions[][2] = {{-7, -4},       {-20, 5},   {5, -25},       {width - 10, height - 10},
                                       {width - 1, 0}, {-60, -30}, {0, height - 1}};
  for (const auto& at : positions) {
    const Picture small = render("播放", caption, blue, at[0], at[1], width, height);
    // For position (-7, -4) the large panel is drawn at (113, 116), and its pixel (120, 120) must
    // equal pixel (0, 0) of the small one.
    const Picture large = render("播放", caption, blue, at[0] + margin, at[1] + margin, width + 2 * margin,
                                 height + 2 * margin);
    bool same = true;
    for (int y = 0; y < height && same; ++y) {
      for (int x = 0; x < width && same; ++x) same = small.at(x, y) == large.at(x + margin, y + margin);
    }
    EXPECT_TRUE(same) << "at " << at[0] << ", " << at[1];
  }
}

TEST_F(TextRasterizerTest, PositionsFarOutsideDrawNothing) {
  // At these extremes, adding even a cell's width or subtracting an offset could overflow 64 bits.
  // The 1LL << 40 rows catch narrowing instead: the low 32 bits of that value are zero, so a
  // cut-down x would put the text at column 0, in full view.
  constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t nearFar = std::numeric_limits<std::int64_t>::min();
  const std::int64_t positions[][2] = {{200, 10},       {10, 80},           {10, -60},     {-300, 10},
                                       {far, far},      {nearFar, nearFar}, {nearFar, 10}, {10, far},
                                       {1LL << 40, 10}, {-(1LL << 40), 10}};
  const Picture blank = canvas(200, 80);
  for (const auto& at : positions) {
    EXPECT_TRUE(samePixels(render("播放", caption, blue, at[0], at[1]), blank)) << at[0] << ", " << at[1];
  }
}

TEST_F(TextRasterizerTest, LongTextIsCutAtTheRightEdge) {
  std::string longText;
  for (int i = 0; i < 20000; ++i) longText += "播放";
  // 40000 characters are far wider than the 200-pixel panel, and starting at -5 cuts the text on
  // the left as well.
  const Picture picture = render(longText, counter, blue, -5, 0);
  const TextExtent cell = extentOf("播", counter);
  // Column 199 is the last one. The background fills the cell, so any paper left there means the
  // text stopped short of the edge.
  for (int y = 0; y < cell.height(); ++y) EXPECT_NE(picture.at(199, y), paper) << y;
  // A lower changed row would mean that the text had wrapped onto a second line.
  EXPECT_EQ(changedBox(picture).bottom, cell.height() - 1);
}

TEST_F(TextRasterizerTest, UnconvertibleBytesAndHugeHeightsStillDraw) {
  // A lone lead byte of GBK is shown as "?"; a height past the limit is drawn at the limit.
  Picture broken = canvas(200, 80);
  // Calls draw directly, because render would take the byte for UTF-8 and convert it first.
  EXPECT_TRUE(rasterizer_->draw(broken, 10, 10, "\x81", caption, red, std::nullopt));
  EXPECT_TRUE(samePixels(broken, render("?")));

  const PanelFont huge{"宋体", -1000000, boldWeight};
  const PanelFont limit{"宋体", -maxCharacterHeight, boldWeight};
  EXPECT_EQ(extentOf("A", huge).height(), extentOf("A", limit).height());
}

TEST_F(TextRasterizerTest, TheSharedEntryPointDrawsLikeTheRasterizer) {
  Picture picture = canvas(200, 80);
  // This call takes no rasterizer, so its pixels are compared with those from the suite's own.
  drawText(picture, 10, 10, platform::gbk("播放"), caption, red, std::nullopt);
  EXPECT_TRUE(samePixels(picture, render("播放")));
}

}  // namespace
}  // namespace taliro::graphics
