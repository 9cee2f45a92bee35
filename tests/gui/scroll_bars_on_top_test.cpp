// A frame larger than the window must not paint over the scroll bars.
#include "gui/playback_session.h"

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

}  // namespace
}  // namespace taliro::test
