#pragma once
// What a decode of a window must give, checked against the whole decode of the same data: the same success
// or failure, the whole picture's shape, and inside the window the whole picture's pixels (transparent
// where its part leaves the window).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/picture_format.h"
#include "graphics/picture_window.h"

namespace taliro::graphics::test {

// Windows of a width x height picture: none, all, corners, across each edge, beyond it, single rows and
// columns, and rows across 8- and 16-row block boundaries.
inline std::vector<PictureWindow> windowsAround(int w, int h) {
  return {PictureWindow::none(), PictureWindow::whole(),
          {0, 0, 1, 1},          {w - 1, h - 1, 1, 1},
          {-3, -2, 5, 4},        {w - 4, h - 3, 10, 10},
          {w, h, 5, 5},          {-10, -10, 5, 5},
          {-1, h / 2, w + 2, 3}, {w / 3, h / 4, w / 3, h / 2},
          {0, h / 2, w, 1},      {w / 2, 0, 1, h},
          {1, 9, w - 2, 17},     {17, 15, w, 2}};
}

inline std::string describe(const PictureWindow& window) {
  return "window (" + std::to_string(window.x) + ", " + std::to_string(window.y) + ") " +
         std::to_string(window.width) + " x " + std::to_string(window.height);
}

inline void expectWindowOfWhole(const std::string& data, const PictureWindow& window) {
  SCOPED_TRACE(describe(window));
  const Result<Picture> whole = decodePicture(asBytes(data));
  const Result<ClippedPicture> clipped = decodePicture(asBytes(data), window);
  ASSERT_EQ(clipped.ok(), whole.ok()) << (whole ? clipped.error().what : whole.error().what);
  if (!whole) return;
  EXPECT_EQ(clipped->shape, whole->shape());
  const WindowPart shown = partInWindow(whole->width(), whole->height(), window);
  const Picture& part = clipped->part;
  const WindowPart held{clipped->x, clipped->y, part.width(), part.height()};
  if (!part.empty()) {
    EXPECT_TRUE(held.x >= shown.x && held.y >= shown.y && held.x + held.width <= shown.x + shown.width &&
                held.y + held.height <= shown.y + shown.height)
        << "the part lies inside the window";
  }
  int wrong = 0;
  for (int y = shown.y; y < shown.y + shown.height; ++y) {
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      const bool inPart = held.holdsRow(y) && held.holdsColumn(x);
      const Pixel pixel = inPart ? part.at(x - held.x, y - held.y) : 0;
      if (pixel != whole->at(x, y) && ++wrong <= 3) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << pixel << ", whole "
                      << whole->at(x, y);
      }
      if (inPart && !part.hasTransparency()) {
        EXPECT_EQ(alphaOf(pixel), 0xFF) << "a part without transparency is opaque";
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace taliro::graphics::test
