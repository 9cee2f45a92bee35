#pragma once
// Showing one frame on the draw panel: the core's compositor composes it on the panel's raster, and a
// failure of the frame's entries is the fatal report.
#include <cstdint>

namespace taliro::recording {

// n is the frame number, 1 to frameCount; UI thread only.
void showFrame(std::int32_t n);

}  // namespace taliro::recording
