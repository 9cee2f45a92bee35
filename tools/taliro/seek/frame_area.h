#pragma once
// A rectangle of frame pixels, half-open ([left, right) x [top, bottom)), always inside the frame. Frames
// are at most 32627 pixels a side, so 16-bit sides suffice and keep the seek index small.
#include <algorithm>
#include <cstdint>

namespace taliro::tools::seek {

struct FrameArea {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;

  bool empty() const { return left >= right || top >= bottom; }
  // Every pixel of inner lies in this area (an empty inner always does).
  bool holds(const FrameArea& inner) const {
    return inner.empty() ||
           (left <= inner.left && top <= inner.top && right >= inner.right && bottom >= inner.bottom);
  }
  FrameArea meet(const FrameArea& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  friend bool operator==(const FrameArea&, const FrameArea&) = default;
};

// The span [start, start + length) held to [0, limit), without overflow for any 64-bit values.
struct FrameSpan {
  std::int16_t begin = 0;
  std::int16_t end = 0;
};
inline FrameSpan clippedSpan(std::int64_t start, std::int64_t length, std::int32_t limit) {
  if (length <= 0 || start >= limit) return {};
  std::int64_t end = 0;
  if (start < 0) {
    // length > 0 > start, so the sum cannot overflow (the negation of the lowest start would).
    if (length + start <= 0) return {};
    end = std::min<std::int64_t>(length + start, limit);
  } else {
    end = start + std::min<std::int64_t>(length, limit - start);
  }
  return {static_cast<std::int16_t>(std::max<std::int64_t>(start, 0)), static_cast<std::int16_t>(end)};
}

// The part of the rectangle at (x, y) of width x height that lies inside a frame of this size (sides of
// at most 32627).
inline FrameArea clippedToFrame(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height,
                                std::int32_t frameWidth, std::int32_t frameHeight) {
  const FrameSpan across = clippedSpan(x, width, frameWidth);
  const FrameSpan down = clippedSpan(y, height, frameHeight);
  if (across.begin >= across.end || down.begin >= down.end) return {};
  return {across.begin, down.begin, across.end, down.end};
}

}  // namespace taliro::tools::seek
