#pragma once
// The parts of a picture that changed since it was last sent to the screen, as a few rectangles. A new
// rectangle is merged with one it overlaps or touches when their bounding box wastes little, so tiles
// side by side become one rectangle while the caption at the top left and a tile at the bottom right stay
// two. Past a handful of rectangles the new one joins the one whose box grows least.
#include <cstddef>
#include <vector>

#include "platform/toolkit.h"

namespace taliro::platform {

class DamageList {
 public:
  static constexpr std::size_t mostAreas = 16;

  // Empty areas are ignored.
  void add(const Rectangle& area);
  const std::vector<Rectangle>& areas() const { return areas_; }
  bool empty() const { return areas_.empty(); }
  void clear() { areas_.clear(); }

 private:
  std::vector<Rectangle> areas_;
};

// The part of a that lies inside b; empty (zero width or height) when they do not meet.
Rectangle intersection(const Rectangle& a, const Rectangle& b);
bool isEmpty(const Rectangle& area);

}  // namespace taliro::platform
