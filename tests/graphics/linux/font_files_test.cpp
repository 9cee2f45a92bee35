// The Linux font source's two halves: fontconfig's answers and the faces FreeType opens from them.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/font_request.h"
#include "graphics/linux/font_faces.h"
#include "graphics/linux/font_matcher.h"

namespace taliro::graphics {
namespace {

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
