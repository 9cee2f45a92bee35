#pragma once
// Finding and reading the player's windows on the test's X server, through xdotool.
#include <cstdint>
#include <string>
#include <vector>

namespace taliro::test {

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Windows of the class every Taliro window carries, in the order the server lists them.
std::vector<std::string> playerWindows();
std::string windowTitle(const std::string& window);  // UTF-8, from _NET_WM_NAME
WindowGeometry windowGeometry(const std::string& window);
// The first player window with this title, waiting for it a bounded time; empty when none came.
std::string waitForWindowTitled(const std::string& titleUtf8);
// The colour (0xRRGGBB) of one pixel of a window as the X server holds it; 0xFFFFFFFF when unreadable.
std::uint32_t windowPixel(const std::string& window, int x, int y);

}  // namespace taliro::test
