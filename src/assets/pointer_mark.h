#pragma once
// The pointer mark drawn over every frame at the recorded pointer position: our own 32 x 32 arrow, a
// 24-bit ICO with a transparency mask. The bytes live in a header so that the assets layer needs no
// library and every user sees them as constants.
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/pointer_mark_data.h"

namespace taliro::assets {

inline constexpr std::size_t pointerMarkByteCount = 3262;
static_assert(pointerMarkBytes.size() == pointerMarkByteCount, "the pointer mark is one 32 x 32 24-bit icon");

// The whole ICO file, as the panel's picture drawing takes it.
constexpr std::span<const std::uint8_t> pointerMarkIco() {
  return pointerMarkBytes;
}

}  // namespace taliro::assets
