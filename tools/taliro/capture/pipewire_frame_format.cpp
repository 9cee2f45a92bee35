#include "taliro/capture/pipewire_frame_format.h"

#include <spa/param/video/raw.h>

namespace taliro::tools::capture {
namespace {

constexpr std::uint32_t offered[] = {SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBx,
                                     SPA_VIDEO_FORMAT_RGBA};

}  // namespace

std::span<const std::uint32_t> offeredStreamFormats() {
  return offered;
}

// The names give the bytes in memory order; read as little-endian words, their first byte is the lowest.
std::optional<platform::ServerPixelFormat> pixelFormatOfStream(std::uint32_t spaVideoFormat) {
  switch (spaVideoFormat) {
    case SPA_VIDEO_FORMAT_BGRx:
    case SPA_VIDEO_FORMAT_BGRA:
      return platform::serverPixelFormat(32, 0xFF0000, 0x00FF00, 0x0000FF, true);
    case SPA_VIDEO_FORMAT_RGBx:
    case SPA_VIDEO_FORMAT_RGBA:
      return platform::serverPixelFormat(32, 0x0000FF, 0x00FF00, 0xFF0000, true);
    default:
      return std::nullopt;
  }
}

}  // namespace taliro::tools::capture
