#pragma once
// Whether a decode of a window agrees with the whole decode of the same data: the same success or failure,
// the whole picture's shape, a part inside the window, and inside the window the whole picture's pixels
// (transparent where the part leaves the window), opaque wherever the part says it has no transparency.
// Shared by the tests and the fuzz targets.
#include <optional>
#include <string>

#include "graphics/picture_window.h"
#include "platform/result.h"

namespace taliro::graphics::test {

// What disagrees first, or nothing.
inline std::optional<std::string> windowDisagreement(const Result<Picture>& whole,
                                                     const Result<ClippedPicture>& clipped,
                                                     const PictureWindow& window) {
  if (clipped.ok() != whole.ok()) {
    return whole ? "the window fails: " + clipped.error().what
                 : "only the window decodes: " + whole.error().what;
  }
  if (!whole) return std::nullopt;
  if (clipped->shape != whole->shape()) return "the window's shape is not the whole picture's";
  const WindowPart shown = partInWindow(whole->width(), whole->height(), window);
  const Picture& part = clipped->part;
  const WindowPart held{clipped->x, clipped->y, part.width(), part.height()};
  if (!part.empty() && (held.x < shown.x || held.y < shown.y || held.x + held.width > shown.x + shown.width ||
                        held.y + held.height > shown.y + shown.height)) {
    return "the part leaves the window";
  }
  for (int y = shown.y; y < shown.y + shown.height; ++y) {
    for (int x = shown.x; x < shown.x + shown.width; ++x) {
      const bool inPart = held.holdsRow(y) && held.holdsColumn(x);
      const Pixel pixel = inPart ? part.at(x - held.x, y - held.y) : 0;
      const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (pixel != whole->at(x, y)) return where + " differs from the whole picture's";
      if (inPart && !part.hasTransparency() && alphaOf(pixel) != 0xFF) {
        return where + " is not opaque in a part without transparency";
      }
    }
  }
  return std::nullopt;
}

}  // namespace taliro::graphics::test
