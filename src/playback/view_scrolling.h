#pragma once
// Scrolling moves the whole draw panel: its left and top are the negated positions of the two bars.
namespace taliro::playback {

void applyHorizontalScroll();
void applyVerticalScroll();
// One wheel notch is one pixel, vertically only; steps > 0 (turned away from the user) scrolls up.
void scrollByWheel(int steps, int flags);

}  // namespace taliro::playback
