/*
 * Keeps a short list of changed rectangles, trading a little extra area for fewer entries. An
 * added rectangle first absorbs the listed ones it can join at little waste, growing as it does,
 * and only then is stored. When the list is full, it is folded into the entry whose box grows
 * least, so the list stays within mostAreas and no non-empty area is lost.
 */
#include "platform/damage_list.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace taliro::platform {
namespace {

std::int64_t areaOf(const Rectangle& r) {
  return std::int64_t{r.width} * r.height;
}

Rectangle boundingBox(const Rectangle& a, const Rectangle& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

bool meet(const Rectangle& a, const Rectangle& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Merging is worth it when the box is at most a quarter larger than what the two cover.
bool worthMerging(const Rectangle& a, const Rectangle& b) {
  if (!meet(a, b)) return false;
  // The shared part is counted once. Two 10x10 tiles side by side cover 200 with a box of 200, and
  // 800 <= 1000 joins them; touching only at a corner, their box is 400, and 1600 > 1000 keeps
  // them apart.
  const std::int64_t covered = areaOf(a) + areaOf(b) - areaOf(intersection(a, b));
  return areaOf(boundingBox(a, b)) * 4 <= covered * 5;
}

}  // namespace

Rectangle intersection(const Rectangle& a, const Rectangle& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

bool isEmpty(const Rectangle& area) {
  return area.width <= 0 || area.height <= 0;
}

void DamageList::add(const Rectangle& area) {
  if (isEmpty(area)) return;
  Rectangle merged = area;
  // A merge can make the box reach further ones: go on until nothing more joins.
  for (bool joined = true; joined;) {
    joined = false;
    for (auto it = areas_.begin(); it != areas_.end(); ++it) {
      if (worthMerging(*it, merged)) {
        merged = boundingBox(*it, merged);
        // Erasing invalidates the iterator, so the scan starts over. Each join removes an entry,
        // so the loop ends.
        areas_.erase(it);
        joined = true;
        break;
      }
    }
  }
  if (areas_.size() < mostAreas) {
    areas_.push_back(merged);
    return;
  }
  auto cheapest = areas_.begin();
  std::int64_t leastGrowth = std::numeric_limits<std::int64_t>::max();
  for (auto it = areas_.begin(); it != areas_.end(); ++it) {
    const std::int64_t growth = areaOf(boundingBox(*it, merged)) - areaOf(*it);
    if (growth < leastGrowth) {
      leastGrowth = growth;
      cheapest = it;
    }
  }
  *cheapest = boundingBox(*cheapest, merged);
}

}  // namespace taliro::platform
