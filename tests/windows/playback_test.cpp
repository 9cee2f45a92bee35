// A recording played by the Windows player under Wine and driven with the mouse: frames in order, the
// pop-up at the pointer with its screenshot entry and a preset, and double-click screenshots written
// beside the executable.
#include <algorithm>

#include "gui/three_frames.h"
#include "windows/wine_session.h"

namespace taliro::test {
namespace {

class WinePlayback : public WinePlayer {
 protected:
  std::string startThreeFrames(int framesPerSecond) {
    startRecording(*tools::writeRecording({.title = "taliro-wine",
                                           .width = frameWidth,
                                           .height = frameHeight,
                                           .framesPerSecond = framesPerSecond},
                                          threeFrames()));
    window_ = waitForWindowTitled("taliro-wine");
    return window_;
  }

  // Opens the pop-up with the right button at (100, 100) and picks its entry by keyboard: separators are
  // not entries, so 1 = "播放", 2 = "停止", 3 = "截图", 4 = "800*600", 5 = "1280*800", 6 = "1600*900".
  // Returns the pop-up's position on the screen.
  std::optional<WindowGeometry> chooseFromPopUp(int entry) const {
    click(window_, resizableFrame, 100, 100, "3");
    if (!waitForWindowCount(2)) return std::nullopt;
    const std::vector<std::string> shown = windows();
    const auto popUp =
        std::find_if(shown.begin(), shown.end(), [&](const std::string& w) { return w != window_; });
    const WindowGeometry geometry = windowGeometry(*popUp);
    std::string keys;
    for (int i = 0; i < entry; ++i) keys += " Down";
    xdotool("key" + keys + " Return");
    if (!waitForWindowCount(1)) return std::nullopt;
    return geometry;
  }

  std::string window_;
};

void expectWholeFrame(const BmpPicture& shot, std::uint32_t colour) {
  ASSERT_EQ(shot.bytes.size(), screenshotSize);
  ASSERT_EQ(shot.width, frameWidth);
  ASSERT_EQ(shot.height, frameHeight);
  int wrong = 0, counterPixels = 0;
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < frameWidth; ++x) {
      const bool counter = insideCounter(x, y);
      if (!counter && !insidePointerMark(x, y)) wrong += shot.rgb(x, y) != colour;
      counterPixels += counter && shot.rgb(x, y) == counterBackground;
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels outside the counter and the pointer mark that are not the frame";
  EXPECT_GT(counterPixels, 0) << "the counter is drawn on its blue background";
}

TEST_F(WinePlayback, PlaysEveryFrameInOrderAndThePopUpSavesTheLastOne) {
  ASSERT_FALSE(startThreeFrames(10).empty());
  click(window_, resizableFrame, 100, 100);
  std::vector<std::uint32_t> seen;
  ASSERT_TRUE(waitUntil([&] {
    const std::uint32_t colour = clientPixel(window_, resizableFrame, 150, 20);
    if (seen.empty() || seen.back() != colour) seen.push_back(colour);
    return colour == frameColours[2];
  }));
  std::ptrdiff_t last = -1;
  for (std::uint32_t colour : seen) {
    const std::ptrdiff_t at =
        std::find(std::begin(frameColours), std::end(frameColours), colour) - frameColours;
    if (at == 3) continue;  // the window before the first frame
    EXPECT_GT(at, last) << std::hex << colour << " out of order";
    last = at;
  }
  // The client area starts inside the frame: the frame's first pixel is its first pixel.
  EXPECT_EQ(clientPixel(window_, resizableFrame, 0, 0), frameColours[2]);
  EXPECT_NE(clientPixel(window_, resizableFrame, -1, -1), frameColours[2]);
  // Stopped after the last frame: the pop-up (at the pointer + 3) saves it as 0.bmp.
  const WindowGeometry main = windowGeometry(window_);
  const auto popUp = chooseFromPopUp(3);
  ASSERT_TRUE(popUp);
  EXPECT_EQ(popUp->x, main.x + resizableFrame.left + 100 + 3);
  EXPECT_EQ(popUp->y, main.y + resizableFrame.top + 100 + 3);
  expectWholeFrame(waitForScreenshot(0, screenshotSize), frameColours[2]);
  EXPECT_EQ(clientPixel(window_, resizableFrame, 150, 20), frameColours[2]);
}

TEST_F(WinePlayback, DoubleClickTogglesThenSavesTheFrameOnScreenBesideTheExecutable) {
  ASSERT_FALSE(startThreeFrames(1).empty());
  // Stopped: the first press starts playback, the second saves the panel as it was under number 0.
  click(window_, resizableFrame, 100, 100, "--repeat 2 --delay 40 1");
  const BmpPicture before = waitForScreenshot(0, screenshotSize);
  ASSERT_EQ(before.bytes.size(), screenshotSize);
  EXPECT_EQ(before.rgb(0, 0), panelBackground);
  // Playing, frame 1 on screen: the first press pauses, the second saves the frame it paused on as 1.bmp
  // (frame 2 where the machine was slow to deliver the presses).
  ASSERT_TRUE(waitForColour(window_, resizableFrame, 150, 20, frameColours[0]));
  click(window_, resizableFrame, 100, 100, "--repeat 2 --delay 40 1");
  const BmpPicture paused = waitForScreenshot(1, screenshotSize);
  const std::uint32_t pausedOn = clientPixel(window_, resizableFrame, 150, 20);
  EXPECT_TRUE(pausedOn == frameColours[0] || pausedOn == frameColours[1]) << std::hex << pausedOn;
  expectWholeFrame(paused, pausedOn);
}

TEST_F(WinePlayback, APresetFromThePopUpSizesTheWindowWithTheSystemFrame) {
  ASSERT_FALSE(startThreeFrames(10).empty());
  ASSERT_TRUE(chooseFromPopUp(4));  // "800*600"
  EXPECT_TRUE(waitUntil([&] {
    const WindowGeometry geometry = windowGeometry(window_);
    return geometry.width == 800 && geometry.height == 600;  // the system's frame included
  }));
}

}  // namespace
}  // namespace taliro::test
