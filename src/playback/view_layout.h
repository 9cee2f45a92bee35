#pragma once
// Places the two scroll bars along the bottom and right edges of the main window and sets their ranges
// from the frame size, whenever the window's size changes.
#include <cstdint>

namespace taliro::playback {

// Distances from the window's OUTER size (frame and caption included) and the slack of the ranges.
inline constexpr int horizontalBarFromBottom = 41;
inline constexpr int horizontalBarWidthLess = 22;
inline constexpr int verticalBarHeightLess = 26;
inline constexpr int scrollSlack = 300;

// The unclamped maximum of a bar for a frame extent in a window extent; the bar limits it to 0..32767.
std::int32_t scrollMaximum(std::int32_t frameExtent, std::int32_t windowExtent);

void layoutView();

}  // namespace taliro::playback
