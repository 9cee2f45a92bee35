// The steps of composing a frame, one by one: where the caption and the counter say they draw is where
// they draw and what they tell the panel to send, and the password rule.
#include "core/frame_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/password_rule.h"
#include "graphics/colour.h"
#include "graphics/drawing.h"
#include "graphics/picture_window.h"

namespace taliro::core {
namespace {

constexpr graphics::Pixel paper = graphics::opaque(0x20, 0x60, 0x20);

struct Told {
  std::int64_t x = 0, y = 0, width = 0, height = 0;
};

struct Written {
  graphics::Picture picture;
  std::optional<TextArea> area;
  std::vector<Told> told;  // the areas the step said it changed
};

// Writes the caption or the counter on plain paper and reports the area it claims beforehand.
Written write(bool caption, TextStyle style, std::int32_t n, const FrameLook& look) {
  Written written{graphics::Picture::create(400, 120, paper).value(), {}, {}};
  written.area = caption ? captionArea(look, style) : counterArea(n, look, style);
  const Canvas canvas{written.picture, style,
                      [&](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
                        written.told.push_back({x, y, w, h});
                      }};
  caption ? writeCaption(canvas, look) : writeCounter(canvas, n, look);
  return written;
}

bool inside(std::int64_t x, std::int64_t y, std::int64_t left, std::int64_t top, std::int64_t right,
            std::int64_t bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

TEST(FrameSteps, TextsDrawOnlyInsideTheirAreaAndPaintTheirCellWithABackground) {
  const FrameLook look{.frameWidth = 400, .frameHeight = 120, .frameCount = 36000, .caption = "caption Wj|"};
  TextStyle transparent{.textColour = 0x00000000, .font = {"宋体", -20, graphics::boldWeight}};
  TextStyle blue = transparent;
  takeCaptionSettings(blue);
  takeCounterSettings(blue);
  struct Row {
    bool caption;
    const TextStyle& style;
    bool paintsCell;
  };
  const Row rows[] = {{true, transparent, false}, {true, blue, true}, {false, transparent, true}};
  for (const Row& row : rows) {
    const Written written = write(row.caption, row.style, 1234, look);
    ASSERT_TRUE(written.area);
    const TextArea& a = *written.area;
    EXPECT_EQ(a.paintsCell, row.paintsCell);
    // One area told, no wider than the text (the panel sends what is told: the rest of the row is not).
    ASSERT_EQ(written.told.size(), 1u);
    const Told& told = written.told.front();
    EXPECT_LE(told.width,
              std::max(a.extent.width, a.extent.inkRight) - std::min<std::int64_t>(0, a.extent.inkLeft));
    int changed = 0;
    for (int y = 0; y < written.picture.height(); ++y) {
      for (int x = 0; x < written.picture.width(); ++x) {
        const bool inCell = inside(x, y, a.x, a.y, a.x + a.extent.width, a.y + a.extent.height());
        const bool inInk = inside(x, y, a.x + a.extent.inkLeft, a.y + a.extent.inkTop,
                                  a.x + a.extent.inkRight, a.y + a.extent.inkBottom);
        if (written.picture.at(x, y) != paper) {
          ++changed;
          EXPECT_TRUE(inInk || (a.paintsCell && inCell)) << x << "," << y;
          EXPECT_TRUE(inside(x, y, told.x, told.y, told.x + told.width, told.y + told.height))
              << x << "," << y;
        } else {
          EXPECT_FALSE(a.paintsCell && inCell) << x << "," << y << ": the cell is painted whole";
        }
      }
    }
    EXPECT_GT(changed, 20);
  }
  EXPECT_FALSE(captionArea({.caption = ""}, transparent));
}

// Pixels in three kinds: transparent, opaque colours, and half-transparent.
graphics::Picture patternTile() {
  graphics::Picture tile = graphics::Picture::create(90, 70, 0).value();
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      const auto colour = graphics::opaque(static_cast<std::uint8_t>(x), 40, static_cast<std::uint8_t>(y));
      tile.at(x, y) = (x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? colour : (colour & 0x80FFFFFFu);
    }
  }
  return tile;
}

// A tile decoded only as far as it lands on the canvas draws what the whole picture draws there, and tells
// of the whole picture's area, as drawing it whole does.
TEST(FrameSteps, ATileDecodedForItsWindowDrawsAsTheWholePicture) {
  for (const TileOrigin place :
       {TileOrigin{10, 20}, TileOrigin{-30, 5}, TileOrigin{60, 50}, TileOrigin{80, -90}}) {
    graphics::Picture expected = graphics::Picture::create(80, 60, paper).value();
    graphics::drawPicture(expected, patternTile(), place.x, place.y);
    TextStyle style;
    std::vector<Told> told;
    graphics::Picture picture = graphics::Picture::create(80, 60, paper).value();
    const Canvas canvas{picture, style, [&](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
                          told.push_back({x, y, w, h});
                        }};
    const graphics::ClippedPicture tile =
        graphics::ClippedPicture::cut(patternTile(), tileWindow(canvas, place)).value();
    EXPECT_LE(tile.part.pixelCount(), 80 * 60);
    drawTile(canvas, tile, place);
    EXPECT_TRUE(std::equal(picture.pixels().begin(), picture.pixels().end(), expected.pixels().begin()))
        << place.x << ", " << place.y;
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].x, place.x);
    EXPECT_EQ(told[0].y, place.y);
    EXPECT_EQ(told[0].width, 90);
    EXPECT_EQ(told[0].height, 70);
  }
}

TEST(PasswordRule, MatchesTheSameBytesOnly) {
  EXPECT_TRUE(passwordMatches("secret", "secret"));
  EXPECT_FALSE(passwordMatches("secret", "Secret"));
  EXPECT_FALSE(passwordMatches("secret", "secret "));
  EXPECT_TRUE(passwordMatches("", ""));
  EXPECT_FALSE(passwordMatches("", "x"));
  EXPECT_TRUE(passwordMatches("\xC3\xDC\xC2\xEB", "\xC3\xDC\xC2\xEB"));  // 密码 in GBK
  EXPECT_FALSE(passwordMatches("\xC3\xDC\xC2\xEB", "\xC3\xDC\xC2"));
  EXPECT_TRUE(passwordMatches(std::string_view("ab\0cd", 5), "ab"));
}

TEST(PasswordRule, ATypedPasswordIsComparedInGbk) {
  EXPECT_TRUE(typedPasswordMatches("\xC3\xDC\xC2\xEB", "密码"));
  EXPECT_FALSE(typedPasswordMatches("\xC3\xDC\xC2\xEB", "\xC3\xDC\xC2\xEB"));  // GBK is no UTF-8
  EXPECT_TRUE(typedPasswordMatches("secret", "secret"));
  EXPECT_FALSE(typedPasswordMatches("secret", "Secret"));
  // A text with no GBK form matches nothing, not even a password made of what it converts to.
  EXPECT_FALSE(typedPasswordMatches("?", "\xF0\x9F\x99\x82"));
  EXPECT_FALSE(typedPasswordMatches("", "\xF0\x9F\x99\x82"));
}

}  // namespace
}  // namespace taliro::core
