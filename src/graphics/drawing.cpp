#include "graphics/drawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace taliro::graphics {
namespace {

// The part of a span [position, position + length) that lies inside [0, limit), as an offset into the
// span and a start inside the limit. Written so that no sum can overflow, whatever the inputs.
struct Clip {
  std::int64_t skip = 0;   // first visible element of the span
  std::int64_t start = 0;  // where it lands inside the limit
  std::int64_t count = 0;  // visible elements; 0 when nothing shows
};

Clip clip(std::int64_t position, std::int64_t length, std::int64_t limit) {
  if (length <= 0 || limit <= 0 || position >= limit || position <= -length) return {};
  const std::int64_t skip = position < 0 ? -position : 0;
  const std::int64_t start = position < 0 ? 0 : position;
  return {skip, start, std::min(length - skip, limit - start)};
}

struct Rect {
  Clip columns;
  Clip rows;
  bool empty() const { return columns.count == 0 || rows.count == 0; }
};

Rect clipRect(const Picture& target, std::int64_t x, std::int64_t y, std::int64_t width,
              std::int64_t height) {
  return {clip(x, width, target.width()), clip(y, height, target.height())};
}

Pixel blend(Pixel source, Pixel below) {
  const std::uint32_t a = alphaOf(source);
  const auto mix = [a](std::uint32_t s, std::uint32_t d) { return (s * a + d * (255 - a) + 127) / 255; };
  const std::uint32_t outAlpha = a + alphaOf(below) * (255 - a) / 255;
  return (outAlpha << 24) | (mix(redOf(source), redOf(below)) << 16) |
         (mix(greenOf(source), greenOf(below)) << 8) | mix(blueOf(source), blueOf(below));
}

void putPixel(Pixel& out, Pixel source) {
  const std::uint8_t a = alphaOf(source);
  if (a == 0xFF) {
    out = source;
  } else if (a != 0) {
    out = blend(source, out);
  }
}

// Raw row copy: the opaque fast path, and the way a saved area goes back.
void copyRows(Picture& target, const Picture& source, const Rect& r) {
  const std::size_t bytes = static_cast<std::size_t>(r.columns.count) * sizeof(Pixel);
  for (std::int64_t i = 0; i < r.rows.count; ++i) {
    const Pixel* from = source.row(static_cast<int>(r.rows.skip + i)) + r.columns.skip;
    std::memcpy(target.row(static_cast<int>(r.rows.start + i)) + r.columns.start, from, bytes);
  }
}

void blendRows(Picture& target, const Picture& source, const Rect& r) {
  for (std::int64_t i = 0; i < r.rows.count; ++i) {
    const Pixel* from = source.row(static_cast<int>(r.rows.skip + i)) + r.columns.skip;
    Pixel* to = target.row(static_cast<int>(r.rows.start + i)) + r.columns.start;
    for (std::int64_t j = 0; j < r.columns.count; ++j) putPixel(to[j], from[j]);
  }
}

// Nearest-neighbour source index of destination element offset within a span scaled from sourceLength
// to length; 128-bit so that offsets of any size multiply safely.
int scaledIndex(std::int64_t offset, std::int64_t sourceLength, std::int64_t length) {
  return static_cast<int>(static_cast<__int128>(offset) * sourceLength / length);
}

}  // namespace

void drawPicture(Picture& target, const Picture& source, std::int64_t x, std::int64_t y) {
  const Rect r = clipRect(target, x, y, source.width(), source.height());
  if (r.empty()) return;
  if (source.hasTransparency()) {
    blendRows(target, source, r);
  } else {
    copyRows(target, source, r);
  }
}

void drawClipped(Picture& target, const ClippedPicture& source, std::int64_t x, std::int64_t y) {
  // Held far beyond any target, so that no sum of positions can overflow.
  const auto offset = [](std::int64_t position, int by) {
    constexpr std::int64_t far = std::int64_t{1} << 62;
    return std::clamp(position, -far, far) + by;
  };
  drawPicture(target, source.part, offset(x, source.x), offset(y, source.y));
}

void drawPictureScaled(Picture& target, const Picture& source, std::int64_t x, std::int64_t y,
                       std::int64_t width, std::int64_t height) {
  if (source.empty()) return;
  const Rect r = clipRect(target, x, y, width, height);
  if (r.empty()) return;
  std::vector<int> columns(static_cast<std::size_t>(r.columns.count));
  for (std::int64_t j = 0; j < r.columns.count; ++j) {
    columns[j] = scaledIndex(r.columns.skip + j, source.width(), width);
  }
  for (std::int64_t i = 0; i < r.rows.count; ++i) {
    const Pixel* from = source.row(scaledIndex(r.rows.skip + i, source.height(), height));
    Pixel* to = target.row(static_cast<int>(r.rows.start + i)) + r.columns.start;
    for (std::int64_t j = 0; j < r.columns.count; ++j) putPixel(to[j], from[columns[j]]);
  }
}

void fillRectangle(Picture& target, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                   Pixel value) {
  const Rect r = clipRect(target, x, y, width, height);
  for (std::int64_t i = 0; i < r.rows.count; ++i) {
    std::fill_n(target.row(static_cast<int>(r.rows.start + i)) + r.columns.start, r.columns.count, value);
  }
}

SavedArea saveArea(const Picture& source, std::int64_t x, std::int64_t y, std::int64_t width,
                   std::int64_t height) {
  const Rect r = clipRect(source, x, y, width, height);
  SavedArea area{r.columns.start, r.rows.start, {}};
  if (r.empty()) return area;
  // A failed allocation leaves the area empty: restoring it then changes nothing.
  Result<Picture> copy = Picture::create(r.columns.count, r.rows.count, 0xFF000000u, maxPanelPixels);
  if (!copy) return area;
  const Rect inside{{r.columns.start, 0, r.columns.count}, {r.rows.start, 0, r.rows.count}};
  copyRows(copy.value(), source, inside);
  copy->setHasTransparency(source.hasTransparency());
  area.pixels = std::move(copy.value());
  return area;
}

void restoreArea(Picture& target, const SavedArea& area) {
  const Rect r = clipRect(target, area.x, area.y, area.pixels.width(), area.pixels.height());
  if (r.empty()) return;
  copyRows(target, area.pixels, r);
}

}  // namespace taliro::graphics
