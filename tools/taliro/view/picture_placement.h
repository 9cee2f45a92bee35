#pragma once
// Where the frame goes in the viewer's picture area: scaled to fit with its aspect kept, or at its actual
// size, scrolled, and centred where it is smaller than the area.
#include <cstdint>

namespace taliro::tools::view {

struct Placement {
  int x = 0;  // in the area; negative when scrolled
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Scroll {
  int x = 0;  // the frame pixel at the area's left edge
  int y = 0;
  friend bool operator==(const Scroll&, const Scroll&) = default;
};

Placement fittedPlacement(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);
// Scroll held to what lets the frame fill the area; 0 along a side where the frame is the smaller.
Scroll heldScroll(Scroll scroll, int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);
Placement actualSizePlacement(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight,
                              Scroll scroll);

}  // namespace taliro::tools::view
