#pragma once
// A run of consecutive frames, as the seek index reports frames that change nothing on screen.
#include <cstdint>

namespace taliro::tools::seek {

// Frames first to first + count - 1.
struct FrameRun {
  std::int32_t first = 0;
  std::int32_t count = 0;

  friend bool operator==(const FrameRun&, const FrameRun&) = default;
};

}  // namespace taliro::tools::seek
