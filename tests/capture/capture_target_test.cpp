/*
 * Checks how capture targets are read from text and how rectangles are clipped. Both parsers are
 * run over accepted and rejected texts, and a rejected text must give an empty result, not a
 * partly read one.
 */
#include "taliro/capture/capture_target.h"

#include <gtest/gtest.h>

namespace taliro::tools::capture {
namespace {

TEST(CaptureTarget, ReadsRegionsAsXGeometryWritesThem) {
  // The text puts the size first, ScreenRect the corner: "10X20+5+7" becomes {5, 7, 10, 20}.
  const struct {
    const char* text;
    ScreenRect expected;
  } good[] = {{"800x600+0+0", {0, 0, 800, 600}},
              {"10X20+5+7", {5, 7, 10, 20}},
              {"1x1+1919+1079", {1919, 1079, 1, 1}}};
  for (const auto& row : good) {
    auto region = parseRegion(row.text);
    ASSERT_TRUE(region) << row.text;
    EXPECT_EQ(*region, row.expected) << row.text;
  }
  for (const char* bad : {"", "800x600", "800x600+0", "800x600+0+0+0", "800*600+0+0", "x600+0+0",
                          "800x600-5+0", "0x600+0+0", "800x600+a+0", "99999999999x1+0+0", "800x600+0+0 "}) {
    EXPECT_FALSE(parseRegion(bad)) << bad;
  }
}

TEST(CaptureTarget, ReadsWindowIdsInBothForms) {
  EXPECT_EQ(*parseWindowId("0x1a00007"), 0x1a00007u);
  EXPECT_EQ(*parseWindowId("0X1A00007"), 0x1a00007u);
  EXPECT_EQ(*parseWindowId("27262983"), 27262983u);
  // 0x1ffffffff needs 33 bits, one more than an id has.
  for (const char* bad : {"", "0x", "0", "abc", "12abc", "-5", "0x1ffffffff"})
    EXPECT_FALSE(parseWindowId(bad)) << bad;
}

TEST(CaptureTarget, IntersectsRectangles) {
  const ScreenRect screen{0, 0, 320, 240};
  // Columns -30 to 49 are covered, so 50 of the 80 remain.
  EXPECT_EQ(intersection({-30, 100, 80, 60}, screen), (ScreenRect{0, 100, 50, 60}));
  EXPECT_EQ(intersection({300, 200, 100, 100}, screen), (ScreenRect{300, 200, 20, 40}));
  EXPECT_EQ(intersection({10, 10, 5, 5}, screen), (ScreenRect{10, 10, 5, 5}));
  // Column 320 is one past the last, so touching edges share nothing.
  EXPECT_EQ(intersection({320, 0, 10, 10}, screen).width, 0);
  EXPECT_EQ(intersection({-10, -10, 10, 10}, screen).width, 0);
}

}  // namespace
}  // namespace taliro::tools::capture
