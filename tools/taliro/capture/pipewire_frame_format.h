#pragma once
// The video formats the recorder asks a PipeWire stream for (4-byte pixels in memory buffers) as the
// pixel format the screen's conversion to B,G,R,X already knows.
#include <cstdint>
#include <optional>
#include <span>

#include "taliro/capture/screen_pixel_format.h"

namespace taliro::tools::capture {

// The spa_video_format values offered to the stream, the one needing no conversion first.
std::span<const std::uint32_t> offeredStreamFormats();

// None for a format the recorder did not offer.
std::optional<ScreenPixelFormat> pixelFormatOfStream(std::uint32_t spaVideoFormat);

}  // namespace taliro::tools::capture
