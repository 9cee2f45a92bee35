#pragma once
// Windows to decode pictures in, and the check that each agrees with the whole decode
// (window_agreement.h).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "graphics/picture_format.h"
#include "graphics/picture_window.h"
#include "window_agreement.h"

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
  const std::optional<std::string> disagreement =
      windowDisagreement(decodePicture(asBytes(data)), decodePicture(asBytes(data), window), window);
  EXPECT_FALSE(disagreement) << describe(window) << ": " << *disagreement;
}

}  // namespace taliro::graphics::test
