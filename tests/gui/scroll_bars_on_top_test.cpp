// A frame larger than the window must not paint over the scroll bars, nor give them the hand pointer.
#include "gui/playback_session.h"
#include "support/x_protocol.h"

namespace taliro::test {
namespace {

constexpr std::uint32_t frameColour = 0x30A050;

TEST_F(PlaybackSession, FramesLargerThanTheWindowLeaveTheScrollBarsOnTop) {
  ASSERT_FALSE(startRecording({.title = "taliro-large", .width = 800, .height = 600, .framesPerSecond = 10},
                              {solidFrame(800, 600, frameColour)})
                   .empty());
  leftClick();
  ASSERT_TRUE(waitForShownColour(300, 200, frameColour));  // the frame is on screen
  EXPECT_NE(shownColour(300, 392), frameColour);           // the horizontal bar, at the client's bottom
  EXPECT_NE(shownColour(592, 200), frameColour);           // the vertical bar, at its right
}

TEST_F(PlaybackSession, TheHandPointerShowsOverTheVisiblePanelOnly) {
  ASSERT_FALSE(startRecording({.title = "taliro-hand", .width = 800, .height = 600, .framesPerSecond = 10},
                              {solidFrame(800, 600, frameColour)})
                   .empty());
  const auto handAt = [&](int x, int y, bool expected) {
    xdotool("mousemove --sync --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
    return waitUntil([&] { return (pointerShapeName() == "hand2") == expected; });
  };
  EXPECT_TRUE(handAt(300, 200, true)) << "over the panel";
  EXPECT_TRUE(handAt(300, 392, false)) << "over the horizontal bar, with the panel under it";
  EXPECT_TRUE(handAt(100, 100, true)) << "back over the panel";
  EXPECT_TRUE(handAt(592, 200, false)) << "over the vertical bar";
}

}  // namespace
}  // namespace taliro::test
