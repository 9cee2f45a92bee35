#pragma once
// Where a PipeWire stream's frame changed, from the buffer's video damage metadata (an array of
// regions, ended by an empty one or by the end of the metadata), as the recorder's changed areas.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "taliro/rgb_image.h"

namespace taliro::tools::capture {

// The changed areas from the recorded area's top left (crop: that area in stream pixels), each cut to
// it; areas wholly outside are left out. None when the metadata holds no region at all: the frame may
// then have changed anywhere.
std::optional<std::vector<PixelRect>> changedAreasFromDamageMeta(std::span<const std::byte> meta,
                                                                 const PixelRect& crop);

}  // namespace taliro::tools::capture
