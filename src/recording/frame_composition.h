#pragma once
// Composing one frame on the draw panel: the kept picture of the previous frame, the frame's changed
// tiles, the caption and the counter, the snapshot kept for the next frame, then the pointer mark.
#include <cstdint>

namespace taliro::recording {

// n is the frame number, 1 to frameCount; UI thread only.
void showFrame(std::int32_t n);

}  // namespace taliro::recording
