#pragma once
// Where a frame's pointer is, in frame pixels from the top-left: what a recording's pointer entry holds,
// what the recorder and pack write there, and where composition draws the pointer mark.
#include <cstdint>

namespace taliro::core {

struct PointerPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Where the pointer mark never shows, on a frame of any size: the position of every frame recorded
// without the pointer.
inline constexpr PointerPosition pointerOutOfSight{-1'000'000, -1'000'000};

}  // namespace taliro::core
