#pragma once
// Decoding only the part of a picture that can show. A tile is drawn on a panel or frame far smaller than
// the picture its header may claim; a decoder given the window (the rectangle of the picture, in its own
// coordinates, that lands on the target) makes and fills no more than that part, while it still reads the
// data as a whole decode does: data broken outside the window fail the decode just the same.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

struct PictureWindow {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;

  // Every pixel of any picture.
  static constexpr PictureWindow whole() { return {0, 0, maxSide, maxSide}; }
  // No pixel: the decode checks the data and gives the shape alone.
  static constexpr PictureWindow none() { return {}; }

  friend bool operator==(const PictureWindow&, const PictureWindow&) = default;
};

// The window of a picture drawn with its top-left corner at (x, y) on a target of this size.
constexpr PictureWindow windowOnTarget(std::int64_t targetWidth, std::int64_t targetHeight, std::int64_t x,
                                       std::int64_t y) {
  // Beyond maxSide either way nothing of any picture shows; clamping first keeps every sum in range.
  const auto side = [](std::int64_t position, std::int64_t limit) {
    const std::int64_t at = std::clamp(position, -(maxSide + 1), maxSide + 1);
    const std::int64_t first = std::max<std::int64_t>(0, -at);
    return std::pair{first, std::max<std::int64_t>(0, std::min(limit, maxSide + 1) - at - first)};
  };
  const auto [left, width] = side(x, targetWidth);
  const auto [top, height] = side(y, targetHeight);
  return {left, top, width, height};
}

// The rectangle of a width x height picture inside a window: where it starts and how large it is (empty
// when they do not meet).
struct WindowPart {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width == 0 || height == 0; }
  bool holdsRow(std::int64_t row) const { return row >= y && row < y + height; }
  bool holdsColumn(std::int64_t column) const { return column >= x && column < x + width; }
};

constexpr WindowPart partInWindow(std::int64_t width, std::int64_t height, const PictureWindow& window) {
  // 128-bit, so that a window of any numbers clips safely.
  const auto span = [](std::int64_t start, std::int64_t length, std::int64_t limit) {
    const __int128 first = std::clamp<__int128>(start, 0, limit);
    const __int128 last = std::clamp<__int128>(__int128{start} + std::max<std::int64_t>(length, 0), 0, limit);
    return std::pair{static_cast<std::int64_t>(first), static_cast<std::int64_t>(last - first)};
  };
  const auto [x, w] = span(window.x, window.width, width);
  const auto [y, h] = span(window.y, window.height, height);
  if (w == 0 || h == 0) return {};
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

// What a windowed decode gives: the picture's pixels inside the window (part, whose top-left corner is at
// (x, y) of the whole picture), and the shape of the whole picture. Inside the window but outside part the
// picture is transparent: it draws nothing there.
struct ClippedPicture {
  Picture part;
  int x = 0;
  int y = 0;
  PictureShape shape;

  // The window's part of a width x height picture (within the picture limits), filled with fill; the
  // shape says opaque exactly when fill is. An error when the memory cannot be had.
  static Result<ClippedPicture> create(std::int64_t width, std::int64_t height, const PictureWindow& window,
                                       Pixel fill);
  // The same without filling, opaque, for a decoder that writes every pixel of the part (or drops it): the
  // memory of rows never reached when the data turn out short is never touched.
  static Result<ClippedPicture> createUnfilled(std::int64_t width, std::int64_t height,
                                               const PictureWindow& window);
  // The window's part of a picture decoded whole (for a decoder that cannot decode less).
  static Result<ClippedPicture> cut(Picture whole, const PictureWindow& window);
  // The whole picture again, the part at its place, transparent around it: for a window that held all of it.
  Result<Picture> whole() &&;
  // Says whether the whole picture is opaque, for its shape and for how its part is drawn.
  void setOpaque(bool opaque);
  // Where the part's pixel of the whole picture's row and column is; the caller keeps them in the part.
  Pixel& at(std::int64_t column, std::int64_t row) {
    return part.at(static_cast<int>(column - x), static_cast<int>(row - y));
  }
};

}  // namespace taliro::graphics
