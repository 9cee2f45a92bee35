/*
 * Exercises drawing, scaling, filling and saving on small in-memory pictures, mainly how each
 * operation clips to its target. Most cases fill a target with one colour, draw in another and
 * count the changed pixels, so a write in the wrong place or a missing one alters the count. Saved
 * areas are checked by overwriting and restoring them.
 */
#include "graphics/drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>

#include "graphics/picture_format.h"
#include "picture_fixtures.h"

namespace taliro::graphics {
namespace {

using test::black;
using test::blue;
using test::red;
using test::white;

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns a
// Picture.
Picture make(int width, int height, Pixel fill) {
  Result<Picture> picture = Picture::create(width, height, fill);
  EXPECT_TRUE(picture.ok());
  return std::move(picture.value());
}

// A target whose every pixel differs, so any misplaced write shows.
Picture gradient(int width, int height) {
  Picture picture = make(width, height, black);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) picture.at(x, y) = opaque(x * 7, y * 11, 99);
  }
  return picture;
}

// Compares whole pixels, alpha included, so a blended near-match does not count.
int countPixels(const Picture& picture, Pixel value) {
  int count = 0;
  for (Pixel p : picture.pixels()) count += p == value;
  return count;
}

TEST(DrawPicture, ClipsAtEveryEdge) {
  const Picture source = make(3, 2, red);
  struct Row {
    std::int64_t x, y;
    int covered;
  };
  // The covered count is the overlap of the 3x2 source with the 6x6 target: at (-2, 5) one column
  // and one row remain, so 1.
  const Row rows[] = {{0, 0, 6},  {-1, -1, 2}, {4, 5, 2}, {-2, 5, 1},
                      {5, -1, 1}, {2, 1, 6},   {6, 0, 0}, {0, -2, 0}};
  for (const Row& row : rows) {
    Picture target = make(6, 6, black);
    drawPicture(target, source, row.x, row.y);
    EXPECT_EQ(countPixels(target, red), row.covered) << row.x << "," << row.y;
  }
  Picture target = make(6, 6, black);
  drawPicture(target, source, 4, 5);
  EXPECT_EQ(target.at(5, 5), red);
  EXPECT_EQ(target.at(4, 5), red);
  EXPECT_EQ(target.at(3, 5), black);
}

TEST(DrawPicture, ExtremeCoordinatesDrawNothingAndStayInside) {
  constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t small = std::numeric_limits<std::int64_t>::min();
  // Cut to 32 bits, small would become 0 and big -1, and both would wrongly draw inside the
  // target.
  const std::int64_t values[] = {small, small + 1, INT32_MIN, -4, INT32_MAX, std::int64_t{INT32_MAX} + 1,
                                 big};
  const Picture source = make(4, 4, red);
  for (std::int64_t x : values) {
    for (std::int64_t y : values) {
      Picture target = make(8, 8, black);
      drawPicture(target, source, x, y);
      fillRectangle(target, x, y, 4, 4, red);
      // At -4 a 4-pixel side ends just before the edge, but the 30-pixel scaled one would reach
      // into the target, so the zero count holds only for the other values. It covers the two
      // unscaled calls above as well.
      if (x != -4 && y != -4) {
        drawPictureScaled(target, source, x, y, 30, 30);
        restoreArea(target, saveArea(target, x, y, 4, 4));
        EXPECT_EQ(countPixels(target, red), 0) << x << "," << y;
      }
      // Any size at any position: only the overlap is touched (the sanitizer build watches the bounds).
      drawPictureScaled(target, source, x, y, x, y);
      fillRectangle(target, x, y, y, x, white);
      restoreArea(target, saveArea(target, x, y, y, x));
    }
  }
  // Huge sizes at a position just inside still only touch the overlap.
  Picture target = make(8, 8, black);
  drawPictureScaled(target, source, -big, -big, big, big);
  // 7 + big does not fit in std::int64_t, so clipping must not depend on that sum. Only the corner
  // pixel (7, 7) overlaps.
  fillRectangle(target, 7, 7, big, big, white);
  EXPECT_EQ(target.at(7, 7), white);
  EXPECT_EQ(countPixels(target, white), 1);
}

TEST(DrawPicture, SkipsTransparentPixelsAndBlendsPartialOnes) {
  Picture source = make(3, 1, red);
  source.at(1, 0) = 0;
  source.at(2, 0) = 0x800000FFu;  // half-covering blue
  source.setHasTransparency(true);
  Picture target = make(3, 1, white);
  drawPicture(target, source, 0, 0);
  EXPECT_EQ(target.at(0, 0), red);
  EXPECT_EQ(target.at(1, 0), white);
  // Alpha 0x80 is 128, which leaves 255 * 127 / 255 = 127 of the white in red and green; blue is
  // 255 on both sides.
  EXPECT_EQ(target.at(2, 0), opaque(127, 127, 255));
}

TEST(DrawPictureScaled, DrawsAnIconAtThirtyByThirtyThroughItsMask) {
  // The 7x5 icon: red, clear / blue, white quadrants split at (4, 3).
  Result<Picture> icon = decodePicture(asBytes(test::readFixture("ico_32.ico")));
  ASSERT_TRUE(icon.ok()) << icon.error().what;
  Picture target = make(40, 40, black);
  drawPictureScaled(target, icon.value(), 5, 5, 30, 30);
  EXPECT_EQ(target.at(5, 5), red);
  EXPECT_EQ(target.at(5 + 17, 5 + 17), red);  // 17 * 7 / 30 = 3, 17 * 5 / 30 = 2
  EXPECT_EQ(target.at(5 + 18, 5), black);     // clear quadrant keeps the target
  EXPECT_EQ(target.at(5 + 29, 5 + 17), black);
  EXPECT_EQ(target.at(5, 5 + 18), blue);
  EXPECT_EQ(target.at(5 + 29, 5 + 29), white);
  EXPECT_EQ(target.at(4, 4), black);  // nothing outside the 30x30 square
  EXPECT_EQ(target.at(35, 35), black);
  // Red fills 18x18; the lower 12 rows are blue or white across all 30 columns. The clear 12x18
  // quadrant adds nothing.
  EXPECT_EQ(countPixels(target, red) + countPixels(target, blue) + countPixels(target, white),
            18 * 18 + 12 * 30);
}

TEST(SaveArea, RoundTripsAPartlyOutsideArea) {
  Picture target = gradient(20, 20);
  const Picture original = gradient(20, 20);
  // Columns -5 to 24 clip to 0 to 19 and rows 12 to 41 to 12 to 19, hence 20x8 at (0, 12). It must
  // be saved before the fill destroys those pixels.
  const SavedArea saved = saveArea(target, -5, 12, 30, 30);
  EXPECT_EQ(saved.x, 0);
  EXPECT_EQ(saved.y, 12);
  EXPECT_EQ(saved.pixels.width(), 20);
  EXPECT_EQ(saved.pixels.height(), 8);
  fillRectangle(target, -5, 12, 30, 30, white);
  // The gradient's blue is 99 everywhere, so it holds no white of its own and the count is exactly
  // the filled 20 * 8.
  EXPECT_EQ(countPixels(target, white), 160);
  restoreArea(target, saved);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(target.at(x, y), original.at(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace taliro::graphics
