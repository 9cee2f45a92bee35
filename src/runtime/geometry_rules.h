#pragma once
// The clamping rules every unit applies to written geometry and scroll values.
#include <algorithm>
#include <cstdint>

#include "core/panel_look.h"

namespace taliro::runtime {

// Width, height and |left|, |top| of every unit; the draw panel's raster follows the same limit.
inline constexpr int maxUnitExtent = core::maxPanelExtent;
inline constexpr int maxScrollValue = 32767;  // scroll-bar minimum, maximum, position and steps

constexpr int clampExtent(std::int64_t value) {
  return core::clampPanelExtent(value);
}
constexpr int clampOffset(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -maxUnitExtent, maxUnitExtent));
}
constexpr int clampScrollValue(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, maxScrollValue));
}
constexpr int clampStep(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 1, maxScrollValue));
}

}  // namespace taliro::runtime
