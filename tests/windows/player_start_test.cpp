// The Windows player started under Wine as a user starts it: the bare player, and a recording's title.
#include "platform/gbk.h"
#include "windows/wine_session.h"

namespace taliro::test {
namespace {

TEST_F(WinePlayer, BarePlayerShowsItsWindowThenTheStopBoxAndEndsWith255) {
  start(TALIRO_WINDOWS_PLAYER_PATH);
  const std::string main = waitForWindowTitled("播放器");
  ASSERT_FALSE(main.empty());
  // 606 x 426 outside, the system's frame included, centred on the screen.
  const WindowGeometry geometry = windowGeometry(main);
  EXPECT_EQ(geometry.width, 606);
  EXPECT_EQ(geometry.height, 426);
  EXPECT_EQ(geometry.x, (1280 - 606) / 2);
  EXPECT_EQ(geometry.y, (1024 - 426) / 2);
  const std::string box = waitForWindowTitled("错误");
  ASSERT_FALSE(box.empty());
  pressKey(box, "Return");
  EXPECT_EQ(exitStatus(), 255);  // the end with −1, of which Wine passes on the low byte
}

TEST_F(WinePlayer, ARecordingShowsItsTitleOrTheDefaultNameAndEscapeEndsWith0) {
  struct Row {
    std::optional<std::string> title;
    const char* shown;
  };
  const Row rows[] = {{platform::gbk("演示标题"), "演示标题"}, {std::nullopt, "Taliro播放器"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    startRecording(
        *tools::writeRecording({.title = row.title, .width = 320, .height = 240, .framesPerSecond = 10},
                               {solidFrame(320, 240, 0x336699)}));
    const std::string main = waitForWindowTitled(row.shown);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(windows().size(), 1u);  // no error box
    pressKey(main, "Escape");
    EXPECT_EQ(exitStatus(), 0);
  }
}

}  // namespace
}  // namespace taliro::test
