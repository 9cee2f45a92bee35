/*
 * Places a picture in an area one side at a time, in whole pixels. The actual-size path holds the
 * scroll first and places afterwards, and both steps test picture <= area, so a side that fits
 * gets scroll 0 and is centred.
 */
#include "taliro/view/picture_placement.h"

#include <algorithm>
#include <cmath>

namespace taliro::tools::view {
namespace {

// A 500 pixel picture in a 200 pixel area scrolls from 0 to 300, so no gap opens past its far
// edge.
int heldAlong(int scroll, int area, int picture) {
  return picture <= area ? 0 : std::clamp(scroll, 0, picture - area);
}

int placedAlong(int scroll, int area, int picture) {
  return picture <= area ? (area - picture) / 2 : -scroll;
}

}  // namespace

Placement fittedPlacement(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  // The smaller ratio wins, so neither side outgrows the area.
  const double scale = std::min(static_cast<double>(areaWidth) / pictureWidth,
                                static_cast<double>(areaHeight) / pictureHeight);
  // Rounding may reach 0: a 1000 x 1 picture in a 100 x 100 area has scale 0.1, and its height is
  // held to 1.
  const int width = std::clamp(static_cast<int>(std::lround(pictureWidth * scale)), 1, areaWidth);
  const int height = std::clamp(static_cast<int>(std::lround(pictureHeight * scale)), 1, areaHeight);
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

Scroll heldScroll(Scroll scroll, int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  return {heldAlong(scroll.x, areaWidth, pictureWidth), heldAlong(scroll.y, areaHeight, pictureHeight)};
}

Placement actualSizePlacement(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight,
                              Scroll scroll) {
  const Scroll held = heldScroll(scroll, areaWidth, areaHeight, pictureWidth, pictureHeight);
  return {placedAlong(held.x, areaWidth, pictureWidth), placedAlong(held.y, areaHeight, pictureHeight),
          pictureWidth, pictureHeight};
}

}  // namespace taliro::tools::view
