#pragma once
// What xdotool cannot do, straight through Xlib on the test's display: ask a window to close as a
// window manager does, read the stacking order, and read the pointer's shape.
#include <string>
#include <vector>

namespace taliro::test {

// Sends the window the WM_DELETE_WINDOW message of its close box.
void requestWindowClose(const std::string& window);

// True when window a is stacked above window b (both top-level windows of the display).
bool stackedAbove(const std::string& a, const std::string& b);

// Binds a spare key code to the character, so xdotool types it without changing the keyboard mapping
// for the moment of the key press only (a client may read the mapping after it has been changed back).
void bindSpareKeyTo(char32_t character);

// The name of the pointer shape the server shows now ("hand2", "left_ptr", ...); empty when unnamed.
std::string pointerShapeName();

// The pixels of a window's area (width x height from its top-left corner) as the server holds them, as
// 0xRRGGBB, rows top first; each channel scaled to 8 bits by repeating its bits. Empty when unreadable.
std::vector<std::uint32_t> windowPixels(unsigned long window, int width, int height);

}  // namespace taliro::test
