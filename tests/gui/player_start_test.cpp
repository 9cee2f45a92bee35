// The player as a user starts it: the bare player, a recording, closing with Esc, and no display at all.
#include <filesystem>

#include "gui/player_window.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "support/sanitizers.h"
#include "taliro/recording_writer.h"

namespace taliro::test {
namespace {

// Writes one-frame recordings to files that can be started, runs each as a separate process and
// judges it by its window titles, window count and exit status. The tests on PlayerProcess get an
// X server from its SetUp, start the player, wait for a window by title and only then send input
// and wait for the end. The last test uses no fixture, so it starts no server and removes its
// folder itself.
std::string smallRecording(std::optional<std::string> title) {
  tools::RecordingHeader header{
      .title = std::move(title), .width = 320, .height = 240, .framesPerSecond = 10};
  return *tools::writeRecording(header, {{{{1, test::solidBmp(32, 24, 0x336699)}}, {5, 5}}});
}

TEST_F(PlayerProcess, BarePlayerShowsItsWindowThenTheIndexErrorAndEndsWith255) {
  start(TALIRO_PLAYER_PATH);
  const std::string main = waitForWindowTitled("播放器");
  ASSERT_FALSE(main.empty());
  const WindowGeometry geometry = windowGeometry(main);
  EXPECT_EQ(geometry.width, 600);  // 606 x 426 outside, less the nominal frame; no menu bar
  EXPECT_EQ(geometry.height, 400);
  // The client area lies 3 in and 23 down from the centred outer corner: x = 337 + 3 = 340, y =
  // 299 + 23 = 322.
  EXPECT_EQ(geometry.x, (1280 - 606) / 2 + 3);  // centred on the screen
  EXPECT_EQ(geometry.y, (1024 - 426) / 2 + 23);
  const std::string box = waitForWindowTitled("错误");
  ASSERT_FALSE(box.empty());
  pressOk(box);
  EXPECT_EQ(exitStatus(), 255);
}

TEST_F(PlayerProcess, RecordingTitleAndEscapeEndWithStatus0) {
  start(writePlayableRecording(smallRecording(platform::gbk("演示标题"))));
  const std::string main = waitForWindowTitled("演示标题");
  ASSERT_FALSE(main.empty());
  EXPECT_TRUE(playerWindows().size() == 1);  // no error box
  // The key goes to whichever window has the focus, so --sync waits for the focus to arrive before
  // Escape is sent.
  xdotool("windowfocus --sync " + main + " key Escape");
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(PlayerProcess, AbsentTitleGivesTheDefaultName) {
  start(writePlayableRecording(smallRecording(std::nullopt)));
  const std::string main = waitForWindowTitled("Taliro播放器");
  ASSERT_FALSE(main.empty());
  xdotool("windowfocus --sync " + main + " key Escape");
  EXPECT_EQ(exitStatus(), 0);
}

TEST_F(PlayerProcess, ALoaderThatCannotStartLeavesTheWindowUpWithItsDesignTitle) {
  if (underSanitizer()) GTEST_SKIP() << "a sanitizer's runtime must come first among the loaded libraries";
  // Built by hand because start() passes no environment. Had the recording been read, the window
  // would be titled taliro-unread.
  player_ = std::make_unique<ChildProcess>(
      writePlayableRecording(smallRecording("taliro-unread")), std::vector<std::string>{},
      std::vector<std::string>{"LD_PRELOAD=" TALIRO_NO_NEW_THREADS_PRELOAD});
  const std::string main = waitForWindowTitled("播放器");
  ASSERT_FALSE(main.empty());
  EXPECT_EQ(playerWindows().size(), 1u);  // no error box
  xdotool("windowfocus --sync " + main + " key Escape");
  EXPECT_EQ(exitStatus(), 0);
}

TEST(PlayerWithoutDisplay, ReportsThatTheStartUpWindowCannotBeLoadedAndEndsWith255) {
  const std::string path = writePlayableRecording(smallRecording("taliro"));
  for (const char* display : {"", ":65000"}) {  // none set, and one nobody serves
    SCOPED_TRACE(display);
    // The order of the redirections matters: standard error takes over the captured pipe before
    // standard output is dropped, so only the error text and the echoed status are compared.
    const std::string output = commandOutput("DISPLAY='" + std::string(display) + "' '" + path +
                                             "' 2>&1 >/dev/null; echo \"status $?\"");
    EXPECT_EQ(output, "运行时出错!\n\n错误信息：载入启动窗口失败\nstatus 255\n");
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
}  // namespace taliro::test
