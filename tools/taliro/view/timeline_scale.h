#pragma once
// The timeline's track maps frames 1 to frameCount linearly onto its width: frame 1 at the left end, the
// last frame at the right end.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace taliro::tools::view {

// The frame under x (0 at the track's left end), held to the track.
inline std::int32_t frameAtTrackX(int x, int trackWidth, std::int32_t frameCount) {
  if (frameCount <= 1 || trackWidth <= 1) return std::min(frameCount, 1);
  const double share = std::clamp(static_cast<double>(x) / (trackWidth - 1), 0.0, 1.0);
  return 1 + static_cast<std::int32_t>(std::lround(share * (frameCount - 1)));
}

inline int trackXOfFrame(std::int32_t n, int trackWidth, std::int32_t frameCount) {
  if (frameCount <= 1 || trackWidth <= 1) return 0;
  const double share = std::clamp(static_cast<double>(n - 1) / (frameCount - 1), 0.0, 1.0);
  return static_cast<int>(std::lround(share * (trackWidth - 1)));
}

}  // namespace taliro::tools::view
