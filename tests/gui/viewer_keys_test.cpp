// The viewer's keys and timeline on a real X server: each changes the frame on screen as it should.
#include "gui/viewer_session.h"

namespace taliro::test {
namespace {

constexpr int frameCount = 100;
constexpr int rate = 8;  // Ctrl+arrow jumps 10 s: 80 frames

TEST_F(ViewerSession, KeysStepJumpPlayAndChangeTheSpeed) {
  startViewer(numberedRecording(frameCount, rate, 200, 100));
  ASSERT_TRUE(viewerShown());
  ASSERT_TRUE(waitForFrame(1));
  struct Step {
    const char* keys;
    int frame;
  };
  const Step steps[] = {{"Right", 2},       {"shift+Right", 12}, {"ctrl+Right", 92}, {"Left", 91},
                        {"shift+Left", 81}, {"ctrl+Left", 1},    {"End", 100},       {"Home", 1}};
  for (const Step& step : steps) {
    keys(step.keys);
    EXPECT_TRUE(waitForFrame(step.frame))
        << step.keys << ": frame " << shownFrame() << ", not " << step.frame;
  }
  // Space plays at 8 frames a second, and again pauses.
  keys("space");
  EXPECT_TRUE(waitUntil([&] { return shownFrame() >= 3; }, std::chrono::seconds(3)));
  keys("space");
  // Paused, the frame stops changing (a busy machine may deliver the key a frame or two late); playing,
  // no 300 ms would pass without a new one.
  EXPECT_TRUE(waitUntil(
      [&] {
        const int before = shownFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return shownFrame() == before;
      },
      std::chrono::seconds(3)));
  // At 16x the rest of the 12-second recording plays in under a second.
  keys("bracketright plus bracketright equal space");
  EXPECT_TRUE(waitForFrame(frameCount)) << "frame " << shownFrame();
  // Back to 0.25x: two frames a second, so frame 2 comes no sooner than 500 ms after Space (later on a
  // busy machine, which only makes the wait longer; 0.5x would show it after 250).
  keys("minus minus minus minus minus minus Home");
  EXPECT_TRUE(waitForFrame(1)) << "frame " << shownFrame();
  const auto spaceSent = std::chrono::steady_clock::now();
  keys("space");
  EXPECT_TRUE(waitUntil([&] { return shownFrame() >= 2; }, std::chrono::seconds(5)));
  EXPECT_GE(std::chrono::steady_clock::now() - spaceSent, std::chrono::milliseconds(450))
      << "frame 2 came as at a higher speed";
  keys("Escape");
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(ViewerSession, ClickingAndDraggingTheTimelineSeeksAndThePictureFollowsTheDrag) {
  startViewer(numberedRecording(frameCount, rate, 200, 100));
  ASSERT_TRUE(viewerShown());
  const auto [middleX, y] = timelinePoint(50, frameCount);
  xdotool("mousemove --window " + window_ + " " + std::to_string(middleX) + " " + std::to_string(y) +
          " click 1");
  EXPECT_TRUE(waitForFrame(50)) << "frame " << shownFrame();
  // Held down, the picture follows the pointer; let go, it stays.
  const auto [startX, unused] = timelinePoint(10, frameCount);
  xdotool("mousemove --window " + window_ + " " + std::to_string(startX) + " " + std::to_string(y) +
          " mousedown 1");
  EXPECT_TRUE(waitForFrame(10)) << "frame " << shownFrame();
  for (int n : {40, 75, 93}) {
    xdotool("mousemove --window " + window_ + " " + std::to_string(timelinePoint(n, frameCount).first) + " " +
            std::to_string(y));
    EXPECT_TRUE(waitForFrame(n)) << "dragged to " << n << ", frame " << shownFrame();
  }
  xdotool("mouseup 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(shownFrame(), 93);
  keys("Escape");
  EXPECT_EQ(exitStatus(), 0);
}

// Frames 11 to 90 change nothing: 8 s at 10 fps. Skipping idle stretches plays them in half a second.
TEST_F(ViewerSession, IdleSkippingPlaysALongStillStretchInHalfASecond) {
  startViewer(numberedRecording(100, 10, 200, 100, 11, 90));
  ASSERT_TRUE(viewerShown());
  keys("i space");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(waitUntil([&] { return shownFrame() >= 92; }, std::chrono::seconds(5)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "the still frames took 8 s";
  keys("Escape");
  EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace taliro::test
