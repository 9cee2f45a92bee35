/*
 * Runs command-line tools against the current display and turns their text output into window ids,
 * titles, geometry and colours. An id is kept as the text xdotool printed and is pasted unchanged
 * into later commands. Waiting for a title combines the window list and the title lookup, asking
 * for both afresh on each try.
 */
#include "support/x_windows.h"

#include <sstream>

#include "support/child_process.h"

namespace taliro::test {

std::vector<std::string> playerWindows() {
  std::istringstream lines(commandOutput("xdotool search --class taliro-player 2>/dev/null"));
  std::vector<std::string> windows;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) windows.push_back(line);
  }
  return windows;
}

std::string windowTitle(const std::string& window) {
  std::string title = commandOutput("xdotool getwindowname " + window + " 2>/dev/null");
  while (!title.empty() && title.back() == '\n') title.pop_back();
  return title;
}

WindowGeometry windowGeometry(const std::string& window) {
  std::istringstream lines(commandOutput("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
  WindowGeometry geometry;
  for (std::string line; std::getline(lines, line);) {
    // Lines have the form WIDTH=320; other keys are skipped, and a value that was not reported
    // stays 0.
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X") geometry.x = value;
    if (key == "Y") geometry.y = value;
    if (key == "WIDTH") geometry.width = value;
    if (key == "HEIGHT") geometry.height = value;
  }
  return geometry;
}

std::string waitForWindowTitled(const std::string& titleUtf8) {
  std::string found;
  waitUntil([&] {
    // The list is read again on each try, since a window may appear or change its title in
    // between. The title must match exactly.
    for (const std::string& window : playerWindows()) {
      if (windowTitle(window) == titleUtf8) {
        found = window;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::uint32_t windowPixel(const std::string& window, int x, int y) {
  const std::string text = commandOutput("import -window " + window + " -crop 1x1+" + std::to_string(x) +
                                         "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // The first line is a comment that starts with '#' as well.
  const auto hash = text.find('#', text.find('\n'));
  // Needs the '#' and six hex digits after it, so #FF8000 gives 0xFF8000. The failure value has
  // bits above the 24 of a colour and cannot be mistaken for one.
  if (hash == std::string::npos || hash + 7 > text.size()) return 0xFFFFFFFF;
  return static_cast<std::uint32_t>(std::stoul(text.substr(hash + 1, 6), nullptr, 16));
}

}  // namespace taliro::test
