#pragma once
// Raster operations of the draw panel. Positions are 64-bit so that any 32-bit coordinate a recording can
// produce clips safely; nothing is ever read or written outside either picture.
#include <cstdint>

#include "graphics/picture.h"
#include "graphics/picture_window.h"

namespace taliro::graphics {

// Draws source with its top-left corner at (x, y) at its own size: opaque pixels are copied, transparent
// ones are skipped and partly transparent ones are blended.
void drawPicture(Picture& target, const Picture& source, std::int64_t x, std::int64_t y);

// Draws what a windowed decode gave, the whole picture's top-left corner at (x, y): the same pixels as
// drawing the whole picture there, where the window covers the target.
void drawClipped(Picture& target, const ClippedPicture& source, std::int64_t x, std::int64_t y);

// Draws source scaled (nearest neighbour) to width x height at (x, y), through its transparency.
void drawPictureScaled(Picture& target, const Picture& source, std::int64_t x, std::int64_t y,
                       std::int64_t width, std::int64_t height);

// Fills a rectangle, clipped to the target, with an opaque value.
void fillRectangle(Picture& target, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                   Pixel value);

// Copies the pixels of source inside the rectangle into a new picture (save-under), clipped to source;
// restorePicture puts such a copy back where it came from.
struct SavedArea {
  std::int64_t x = 0;
  std::int64_t y = 0;
  Picture pixels;
};
SavedArea saveArea(const Picture& source, std::int64_t x, std::int64_t y, std::int64_t width,
                   std::int64_t height);
void restoreArea(Picture& target, const SavedArea& area);

}  // namespace taliro::graphics
