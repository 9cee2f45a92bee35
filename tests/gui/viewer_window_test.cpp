// The viewer's window on a real X server: fitted and actual size, dragging, full screen, saving a frame.
#include <sstream>

#include "gui/viewer_session.h"

namespace taliro::test {
namespace {

constexpr int frameWidth = 1600, frameHeight = 1200;  // larger than the 1280 x 1024 screen

// Tile k (1 to 100) one colour all over: blue says k, red and green say "pattern".
constexpr std::uint32_t tileColour(int k) {
  return 0x607000u | static_cast<std::uint32_t>(0x10 + k);
}
constexpr int tileOfColour(std::uint32_t rgb) {
  return (rgb >> 8) == 0x6070 ? static_cast<int>(rgb & 0xFF) - 0x10 : -1;
}
constexpr int tileAt(int x, int y) {
  return y / (frameHeight / 10) * 10 + x / (frameWidth / 10) + 1;
}

std::string patternRecording() {
  tools::RecordedFrame frame{{}, {frameWidth - 20, frameHeight - 20}};
  for (int k = 1; k <= 100; ++k)
    frame.tiles.push_back({k, solidBmp(frameWidth / 10, frameHeight / 10, tileColour(k))});
  return *tools::writeRecording(
      {.title = "pattern", .width = frameWidth, .height = frameHeight, .framesPerSecond = 10}, {frame});
}

class ViewerWindowSession : public ViewerSession {
 protected:
  int tileShownAt(int x, int y) const { return tileOfColour(windowPixel(window_, x, y)); }
  bool waitForTileAt(int x, int y, int k) const {
    return waitUntil([&] { return tileShownAt(x, y) == k; }, std::chrono::seconds(5));
  }
  // Without a window manager the toolkit shows full screen in an untitled X window of its own and makes
  // the titled one again when it leaves: a top-level window of this size is looked for among the root's
  // children, and given the keyboard.
  bool waitForSize(int width, int height) {
    const std::string size = " " + std::to_string(width) + "x" + std::to_string(height) + "+";
    const bool found = waitUntil([&] {
      std::istringstream lines(commandOutput("xwininfo -root -children 2>/dev/null"));
      for (std::string line; std::getline(lines, line);) {
        const std::size_t id = line.find("0x");
        if (id == std::string::npos || line.find(size) == std::string::npos ||
            line.find("root") != std::string::npos)
          continue;
        window_ = std::to_string(std::stoul(line.substr(id), nullptr, 16));
        return true;
      }
      return false;
    });
    if (found) xdotool("windowfocus --sync " + window_);
    return found;
  }
  void drag(int fromX, int fromY, int toX, int toY) const {
    const auto at = [&](int x, int y) {
      return "mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y);
    };
    xdotool(at(fromX, fromY) + " mousedown 1");
    xdotool(at((fromX + toX) / 2, (fromY + toY) / 2));
    xdotool(at(toX, toY));
    xdotool("mouseup 1");
  }
};

TEST_F(ViewerWindowSession, FitsActualSizeDragsFullScreenAndSavesTheFrame) {
  startViewer(patternRecording(), "pattern.taliro");
  ASSERT_TRUE(viewerShown("pattern"));
  const WindowGeometry window = geometry();
  // Fitted: the whole frame in the picture area, its aspect kept, centred across.
  const double scale =
      std::min(double(window.width) / frameWidth, double(window.height - barHeight) / frameHeight);
  const int left = (window.width - static_cast<int>(frameWidth * scale + 0.5)) / 2;
  for (int k : {1, 45, 100}) {
    const int x = ((k - 1) % 10) * 160 + 80, y = ((k - 1) / 10) * 120 + 60;
    EXPECT_TRUE(waitForTileAt(left + static_cast<int>(x * scale), static_cast<int>(y * scale), k))
        << "tile " << k;
  }
  // Actual size: frame pixels one to one from the top left, and dragging moves the frame under the pointer.
  keys("1");
  EXPECT_TRUE(waitForTileAt(100, 100, tileAt(100, 100)));
  EXPECT_TRUE(waitForTileAt(500, 400, tileAt(500, 400)));
  drag(600, 500, 200, 200);
  EXPECT_TRUE(waitForTileAt(100, 100, tileAt(500, 400))) << "tile " << tileShownAt(100, 100);
  keys("1");
  EXPECT_TRUE(waitForTileAt(left + static_cast<int>(80 * scale), static_cast<int>(60 * scale), 1));

  // Full screen by key and by double-click; Esc leaves it.
  keys("f");
  EXPECT_TRUE(waitForSize(1280, 1024));
  keys("Escape");
  EXPECT_TRUE(waitForSize(window.width, window.height));
  xdotool("mousemove --window " + window_ + " 300 300 click --repeat 2 --delay 60 1");
  EXPECT_TRUE(waitForSize(1280, 1024));
  keys("Escape");
  EXPECT_TRUE(waitForSize(window.width, window.height));

  // S: a PNG of the whole frame beside the recording.
  keys("s");
  const std::string saved = folder_ + "/pattern-frame-1.png";
  ASSERT_TRUE(waitUntil([&] { return readWholeFile(saved).size() > 33; }));
  const std::string png = readWholeFile(saved);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x06\x40\0\0\x04\xB0", 8)) << "1600 x 1200";

  keys("Escape");
  EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace taliro::test
