#pragma once
// The recording the playback tests drive with the mouse, on Linux and under Wine: three frames of 200 x 150,
// each one solid colour, and where the player's counter and pointer mark cover them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/playback_session.h"

namespace taliro::test {

inline constexpr int frameWidth = 200;
inline constexpr int frameHeight = 150;
inline constexpr std::uint32_t frameColours[] = {0x2080C0, 0xC04020, 0x30A050};
inline constexpr std::uint32_t panelBackground = 0xF0F0F0;
inline constexpr std::uint32_t counterBackground = 0x0000FF;  // blue
// A screenshot of the 600-pixel-wide panel: the header and 150 rows of 600 bytes (200 pixels, 3 each).
inline constexpr std::size_t screenshotSize = 54 + 600 * frameHeight;

inline std::vector<tools::RecordedFrame> threeFrames() {
  std::vector<tools::RecordedFrame> frames;
  for (std::uint32_t colour : frameColours) frames.push_back(solidFrame(frameWidth, frameHeight, colour));
  return frames;
}

// The counter sits at (10, 45) and the pointer mark at the frame's pointer; everything else is the frame.
inline bool insideCounter(int x, int y) {
  return x < 90 && y >= 40 && y < 75;
}
inline bool insidePointerMark(int x, int y) {
  return x >= frameWidth - 30 && y >= frameHeight - 30;
}

}  // namespace taliro::test
