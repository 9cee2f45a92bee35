#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/colour.h"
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

}  // namespace
}  // namespace taliro::graphics
