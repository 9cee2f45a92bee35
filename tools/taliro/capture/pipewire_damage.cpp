/*
 * Turns a buffer's damage metadata into rectangles within the recorded area. Entries are copied
 * out one at a time, checked, cut to the crop and moved to its corner.
 */
#include "taliro/capture/pipewire_damage.h"

#include <spa/buffer/meta.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace taliro::tools::capture {
namespace {

// The region from the crop's corner, in 64 bits on the way: the stream's numbers are not trusted.
PixelRect cutTo(const spa_region& region, const PixelRect& crop) {
  // With a crop at x 100, 200 wide, a region at x 50, 100 wide, gives left 100 and right 150, so x
  // 0 and width 50. One at x 400 has both edges clamped to 300 and so width 0.
  const std::int64_t left =
      std::clamp<std::int64_t>(region.position.x, crop.x, std::int64_t{crop.x} + crop.width);
  const std::int64_t top =
      std::clamp<std::int64_t>(region.position.y, crop.y, std::int64_t{crop.y} + crop.height);
  const std::int64_t right = std::clamp<std::int64_t>(std::int64_t{region.position.x} + region.size.width,
                                                      left, std::int64_t{crop.x} + crop.width);
  const std::int64_t bottom = std::clamp<std::int64_t>(std::int64_t{region.position.y} + region.size.height,
                                                       top, std::int64_t{crop.y} + crop.height);
  return {static_cast<std::int32_t>(left - crop.x), static_cast<std::int32_t>(top - crop.y),
          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
}

}  // namespace

std::optional<std::vector<PixelRect>> changedAreasFromDamageMeta(std::span<const std::byte> meta,
                                                                 const PixelRect& crop) {
  std::vector<PixelRect> areas;
  bool anyRegion = false;
  // The subtraction cannot wrap: offset advances only past an entry that fitted whole.
  for (std::size_t offset = 0; meta.size() - offset >= sizeof(spa_meta_region);
       offset += sizeof(spa_meta_region)) {
    spa_meta_region entry{};
    std::memcpy(&entry, meta.data() + offset, sizeof entry);
    if (!spa_meta_region_is_valid(&entry)) break;
    anyRegion = true;
    const PixelRect area = cutTo(entry.region, crop);
    if (area.width > 0 && area.height > 0) areas.push_back(area);
  }
  // Regions that all lie outside the crop give an empty list, meaning nothing changed here, which
  // differs from none.
  if (!anyRegion) return std::nullopt;
  return areas;
}

}  // namespace taliro::tools::capture
