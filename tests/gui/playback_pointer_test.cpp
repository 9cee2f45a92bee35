// The recording driven with the mouse on the picture: play to the end, screenshots by double-click and
// from the pop-up, a preset window size, and the wheel.
#include <algorithm>

#include "gui/three_frames.h"

namespace taliro::test {
namespace {

bool insideOverlay(int x, int y) {
  return insideCounter(x, y) || insidePointerMark(x, y);
}

void expectWholeFrame(const BmpPicture& shot, std::uint32_t colour) {
  ASSERT_EQ(shot.bytes.size(), screenshotSize);
  EXPECT_EQ(shot.bytes.substr(0, 2), "BM");
  EXPECT_EQ(BmpPicture::field(shot.bytes, 2), screenshotSize);
  EXPECT_EQ(BmpPicture::field(shot.bytes, 10), 54u);
  ASSERT_EQ(shot.width, frameWidth);
  ASSERT_EQ(shot.height, frameHeight);
  EXPECT_EQ(BmpPicture::field(shot.bytes, 28) & 0xFFFF, 24u);
  int wrong = 0, counterPixels = 0, pointerPixels = 0;
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < frameWidth; ++x) {
      const std::uint32_t pixel = shot.rgb(x, y);
      if (!insideOverlay(x, y)) {
        wrong += pixel != colour;
      } else if (pixel == counterBackground) {
        ++counterPixels;
      } else if (x >= frameWidth - 30 && pixel != colour) {
        ++pointerPixels;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels outside the counter and the pointer mark that are not the frame";
  EXPECT_GT(counterPixels, 0) << "the counter is drawn on its blue background";
  EXPECT_GT(pointerPixels, 0) << "the pointer mark is drawn";
}

TEST_F(PlaybackSession, PlaysEveryFrameThenStopsWithTheLastOneShown) {
  ASSERT_FALSE(
      startRecording(
          {.title = "taliro-play", .width = frameWidth, .height = frameHeight, .framesPerSecond = 10},
          threeFrames())
          .empty());
  leftClick();
  // Frames follow in order; at 100 ms each a poll may miss the middle one, never reorder them.
  std::vector<std::uint32_t> seen;
  ASSERT_TRUE(waitUntil([&] {
    const std::uint32_t colour = shownColour(150, 20);
    if (seen.empty() || seen.back() != colour) seen.push_back(colour);
    return colour == frameColours[2];
  }));
  std::ptrdiff_t last = -1;
  for (std::uint32_t colour : seen) {
    if (colour == panelBackground) {
      EXPECT_EQ(last, -1) << "the empty panel after a frame";
      continue;
    }
    const std::ptrdiff_t at =
        std::find(std::begin(frameColours), std::end(frameColours), colour) - frameColours;
    EXPECT_LT(at, 3) << std::hex << colour << " is no frame";
    EXPECT_GT(at, last) << std::hex << colour << " out of order";
    last = at;
  }
  // Stopped after the last frame: the pop-up's screenshot (which does not toggle) is called 0.bmp.
  ASSERT_TRUE(waitUntil([&] { return chooseFromPopUp(3) && std::filesystem::exists(screenshot(0)); }));
  expectWholeFrame(readScreenshot(0, screenshotSize), frameColours[2]);
  EXPECT_FALSE(std::filesystem::exists(screenshot(4)));
  EXPECT_EQ(shownColour(150, 20), frameColours[2]);
}

TEST_F(PlaybackSession, DoubleClickTogglesThenSavesTheFrameOnScreen) {
  ASSERT_FALSE(
      startRecording(
          {.title = "taliro-shots", .width = frameWidth, .height = frameHeight, .framesPerSecond = 1},
          threeFrames())
          .empty());
  // Stopped: the first press starts playback, the second saves the panel as it was under number 0.
  doubleClick();
  ASSERT_TRUE(waitForScreenshot(0));
  const BmpPicture before = readScreenshot(0, screenshotSize);
  ASSERT_EQ(before.bytes.size(), screenshotSize);
  EXPECT_EQ(before.rgb(0, 0), panelBackground);
  EXPECT_EQ(before.rgb(frameWidth - 1, frameHeight - 1), panelBackground);

  // Playing, frame 1 on screen: the first press pauses, the second saves the frame it paused on as 1.bmp
  // (frame 2 where the machine was slow to deliver the presses).
  ASSERT_TRUE(waitForShownColour(150, 20, frameColours[0]));
  doubleClick();
  ASSERT_TRUE(waitForScreenshot(1));
  const std::uint32_t pausedOn = shownColour(150, 20);
  EXPECT_TRUE(pausedOn == frameColours[0] || pausedOn == frameColours[1]) << std::hex << pausedOn;
  expectWholeFrame(readScreenshot(1, screenshotSize), pausedOn);
}

TEST_F(PlaybackSession, PresetFromThePopUpAndTheWheelMovesThePanel) {
  // A frame in colour A with a band of colour B from y = 30 to 59 (the grid's second tile row).
  constexpr std::uint32_t colourA = 0x4060A0, colourB = 0xA06040;
  tools::RecordedFrame frame = solidFrame(300, 300, colourA);
  frame.tiles.push_back({11, test::solidBmp(300, 30, colourB)});
  ASSERT_FALSE(
      startRecording({.title = "taliro-view", .width = 300, .height = 300, .framesPerSecond = 10}, {frame})
          .empty());

  ASSERT_TRUE(chooseFromPopUp(4));  // "800*600"
  EXPECT_TRUE(waitUntil([&] {
    const WindowGeometry geometry = windowGeometry(window_);
    return geometry.width == 794 && geometry.height == 574;  // 800 x 600 less the nominal frame
  }));

  leftClick();  // shows the only frame, then stops
  ASSERT_TRUE(waitForShownColour(150, 10, colourA));
  // 25 notches toward the user: position 1 + 25, so the panel's top is at -26 and y = 10 shows row 36.
  pointerClick(150, 100, "--repeat 25 --delay 5 5");
  EXPECT_TRUE(waitForShownColour(150, 10, colourB));
  // And back away from the user: position 1, the panel at -1.
  pointerClick(150, 100, "--repeat 25 --delay 5 4");
  EXPECT_TRUE(waitForShownColour(150, 10, colourA));
  EXPECT_EQ(shownColour(150, 29), colourB) << "row 30 of the frame one pixel higher";
}

}  // namespace
}  // namespace taliro::test
