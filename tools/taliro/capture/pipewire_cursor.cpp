#include "taliro/capture/pipewire_cursor.h"

#include <spa/buffer/meta.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace taliro::tools::capture {

std::optional<core::PointerPosition> pointerFromCursorMeta(std::span<const std::byte> meta, const PixelRect& crop) {
  spa_meta_cursor cursor{};
  if (meta.size() < sizeof cursor) return std::nullopt;
  std::memcpy(&cursor, meta.data(), sizeof cursor);  // the stream's memory need not be aligned for it
  if (cursor.id == 0) return std::nullopt;
  // In 64 bits: a hostile position near the int32 limits must not overflow on the way.
  const auto relative = [](std::int32_t position, std::int32_t origin) {
    const std::int64_t value = std::int64_t{position} - origin;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
  };
  return core::PointerPosition{relative(cursor.position.x, crop.x), relative(cursor.position.y, crop.y)};
}

}  // namespace taliro::tools::capture
