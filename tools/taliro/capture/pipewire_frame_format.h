#pragma once
// The video formats the recorder asks a PipeWire stream for (4-byte pixels in memory buffers) as the
// pixel format the screen's conversion to B,G,R,X already knows.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/server_pixel_format.h"

namespace taliro::tools::capture {

// The spa_video_format values offered to the stream, the one needing no conversion first.
std::span<const std::uint32_t> offeredStreamFormats();

// Every offered format has 24 bits of colour in 4-byte pixels.
inline constexpr int streamDepth = 24;

// None for a format the recorder did not offer.
std::optional<platform::ServerPixelFormat> pixelFormatOfStream(std::uint32_t spaVideoFormat);

}  // namespace taliro::tools::capture
