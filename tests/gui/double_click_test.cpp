// Double-clicks on the picture as the desktop counts them: by the time and the distance between the
// presses, and never two in a row.
#include "gui/playback_session.h"
#include "support/folder_writes.h"

namespace taliro::test {
namespace {

constexpr std::uint32_t frameColour = 0x2080C0;

class DoubleClicks : public PlaybackSession {
 protected:
  std::string startSlowRecording() {
    return startRecording({.title = "taliro-clicks", .width = 200, .height = 150, .framesPerSecond = 1},
                          {solidFrame(200, 150, frameColour), solidFrame(200, 150, frameColour)});
  }
};

TEST_F(DoubleClicks, TheSecondPressCountsByTimeAndDistance) {
  ASSERT_FALSE(startSlowRecording().empty());
  FolderWrites screenshots(folder_.string());
  struct Row {
    const char* what;
    const char* pause;  // seconds between the presses
    int dx;
    int dy;
    int screenshots;
  };
  const Row rows[] = {
      {"250 ms later", "0.25", 0, 0, 1},        {"800 ms later", "0.8", 0, 0, 0},
      {"4 px right and down", "0.05", 4, 4, 1}, {"5 px right", "0.05", 5, 0, 0},
      {"4 px left and up", "0.05", -4, -4, 1},  {"5 px up", "0.05", 0, -5, 0},
  };
  int x = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts far from where the last one ended, so its first press starts afresh.
    x += 25;
    const int before = screenshots.count();
    xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " 100 click 1 sleep " + row.pause +
            " mousemove --window " + window_ + " " + std::to_string(x + row.dx) + " " +
            std::to_string(100 + row.dy) + " click 1");
    ASSERT_TRUE(waitUntilInputHandled(x, 120));
    EXPECT_EQ(screenshots.count() - before, row.screenshots);
  }
}

TEST_F(DoubleClicks, FivePressesInARowAlternate) {
  ASSERT_FALSE(startSlowRecording().empty());
  FolderWrites screenshots(folder_.string());
  // Press, double-click, press, double-click, press: three toggles leave it playing, two screenshots.
  pointerClick(100, 100, "--repeat 5 --delay 150 1");
  ASSERT_TRUE(waitUntilInputHandled());
  EXPECT_EQ(screenshots.count(), 2);
  EXPECT_TRUE(waitForShownColour(150, 20, frameColour));
}

}  // namespace
}  // namespace taliro::test
