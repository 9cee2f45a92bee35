// A fatal failure on the UI thread while playing: one error box, however many ticks fall due under it,
// and status 255 after OK.
#include "gui/playback_session.h"

namespace taliro::test {
namespace {

TEST_F(PlaybackSession, TicksUnderTheErrorBoxRaiseNoSecondBox) {
  const tools::RecordingHeader header{
      .title = "taliro-fatal", .width = 200, .height = 150, .framesPerSecond = 20};
  std::vector<tools::RecordedFrame> frames(4, solidFrame(200, 150, 0x2080C0));
  // Frames 2 to 4 carry a pointer entry of one field: showing any of them is index failure 1.
  const std::string recording =
      tools::joinSections({tools::pictureSectionOf(frames), tools::headerSectionOf(header),
                           tools::tileListSectionOf(frames), "5|5BBBB7BBBB7BBBB7"});
  const std::string path = writePlayableRecording(recording);
  folder_ = std::filesystem::path(path).parent_path();
  player_ = std::make_unique<ChildProcess>(path);
  window_ = waitForWindowTitled("taliro-fatal");
  ASSERT_FALSE(window_.empty());
  leftClick();
  const std::string box = waitForWindowTitled("错误");
  ASSERT_FALSE(box.empty());
  // Several more ticks fall due while the box is up; none of them may fail again.
  waitUntil([] { return false; }, std::chrono::milliseconds(400));
  int boxes = 0;
  for (const std::string& window : playerWindows()) boxes += windowTitle(window) == "错误";
  EXPECT_EQ(boxes, 1);
  pressOk(box);
  EXPECT_EQ(exitStatus(), 255);
}

}  // namespace
}  // namespace taliro::test
