// A recording made by `taliro record` plays in the bare player.
#include "gui/playback_session.h"
#include "support/colour_match.h"
#include "support/painted_window.h"

namespace taliro::test {
namespace {

// Tiles are stored as JPEG, so colours come back close, not exact.
bool near(std::uint32_t shown, std::uint32_t expected) {
  return nearColour(shown, expected, 12);
}

TEST_F(PlaybackSession, ARecordedScreenPlaysInTheBarePlayer) {
  folder_ = makeTemporaryFolder();
  const std::string recording = folder_.string() + "/recorded";
  {
    PaintedWindow painted(0, 0, 200, 150, 0x2080C0);
    ChildProcess record(TALIRO_TOOL_PATH, {"record", "-o", recording, "--region", "200x150+0+0", "--frames",
                                           "3", "--title", "录下的屏幕", "--player", TALIRO_PLAYER_PATH});
    ASSERT_EQ(record.waitForExit(), 0);
  }
  player_ = std::make_unique<ChildProcess>(recording);
  window_ = waitForWindowTitled("录下的屏幕");
  ASSERT_FALSE(window_.empty());
  leftClick();
  ASSERT_TRUE(waitUntil([&] { return near(shownColour(150, 100), 0x2080C0); }));
  EXPECT_TRUE(near(shownColour(199, 149), 0x2080C0));
  EXPECT_EQ(shownColour(201, 151), 0xF0F0F0u);  // beyond the frame, the window's background
}

}  // namespace
}  // namespace taliro::test
