#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "graphics/colour.h"
#include "graphics/font_faces.h"
#include "graphics/font_matcher.h"
#include "graphics/font_request.h"

namespace taliro::graphics {
namespace {

TEST(CharacterHeightForPoints, FollowsTheFontSizeRule) {
  struct Row {
    double points;
    int dpi;
    int height;
  };
  const Row rows[] = {
      {25, 96, -33},
      {10, 96, -13},
      {12, 96, -16},
      {9, 96, -12},
      {25, 120, -42},
      {10, 144, -20},
      {3, 84, -4},     // 3.5 exactly: halves go away from zero
      {7.5, 96, -10},  // fractional sizes are kept until the rounding
      {0, 96, 0},
      {-10, 96, 13},  // a negative size gives a cell height
      {10, 0, -13},
      {10, -5, -13},  // an unknown resolution counts as 96
      {1e12, 96, -maxCharacterHeight},
      {-1e12, 96, maxCharacterHeight},
      {std::numeric_limits<double>::infinity(), 96, -maxCharacterHeight},
      {std::nan(""), 96, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(characterHeightForPoints(row.points, row.dpi), row.height)
        << row.points << " pt at " << row.dpi;
  }
}

TEST(PixelFromColourRef, SwapsTheWindowsByteOrder) {
  struct Row {
    std::uint32_t colourRef;
    Pixel pixel;
  };
  const Row rows[] = {
      {0x000000FF, opaque(255, 0, 0)},
      {0x00FF0000, opaque(0, 0, 255)},
      {0x00123456, opaque(0x56, 0x34, 0x12)},
      {0x02FFFFFF, opaque(255, 255, 255)},  // the high byte carries no colour
  };
  for (const Row& row : rows)
    EXPECT_EQ(pixelFromColourRef(row.colourRef), row.pixel) << std::hex << row.colourRef;
  EXPECT_FALSE(backgroundFromColourRef(transparentColourRef).has_value());
  EXPECT_EQ(backgroundFromColourRef(0x00FF0000), opaque(0, 0, 255));
  EXPECT_EQ(backgroundFromColourRef(0), opaque(0, 0, 0));
}

// The face every test asks for: the panel's own, and one no system has, which must still land on a
// font that can write Chinese.
class FontMatcherTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto created = FontMatcher::create();
    ASSERT_TRUE(created) << created.error().what;
    matcher_ = new FontMatcher(std::move(created).value());
  }
  static void TearDownTestSuite() { delete matcher_; }

  static bool writesChinese(const FontFile& file) {
    auto faces = FontFaces::create();
    if (!faces) return false;
    auto face = faces->face(file, -20, false);
    if (!face) return false;
    return !face.value()->glyph(U'播').missing && !face.value()->glyph(U'放').missing;
  }

  static FontMatcher* matcher_;
};
FontMatcher* FontMatcherTest::matcher_ = nullptr;

TEST_F(FontMatcherTest, ResolvesFacesToAFontThatWritesChinese) {
  for (const char* face : {"宋体", "SimSun", "NoSuchFace Anywhere", ""}) {
    auto file = matcher_->match(face, boldWeight);
    ASSERT_TRUE(file) << face << ": " << file.error().what;
    EXPECT_TRUE(std::filesystem::is_regular_file(file->path)) << face << ": " << file->path;
    EXPECT_TRUE(writesChinese(file.value())) << face << ": " << file->path << " #" << file->index;
  }
}

TEST_F(FontMatcherTest, KeepsItsAnswers) {
  auto first = matcher_->match("宋体", boldWeight);
  auto second = matcher_->match("宋体", boldWeight);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first.value(), second.value());
}

TEST(FontFaces, CharacterHeightSignSelectsEmOrCell) {
  auto matcher = FontMatcher::create();
  auto faces = FontFaces::create();
  ASSERT_TRUE(matcher && faces);
  auto file = matcher->match("宋体", normalWeight);
  ASSERT_TRUE(file);
  auto cell = faces->face(file.value(), 40, false);
  ASSERT_TRUE(cell);
  EXPECT_NEAR(cell.value()->cellHeight(), 40, 1);
  auto em = faces->face(file.value(), -40, false);
  ASSERT_TRUE(em);
  // A font's cell is taller than its em, so asking for a 40-pixel em gives the larger cell.
  EXPECT_GT(em.value()->cellHeight(), cell.value()->cellHeight());
  EXPECT_GE(em.value()->glyph(U'播').advance, 38);
}

}  // namespace
}  // namespace taliro::graphics
