// The viewing-password gate of the Windows player under Wine, through its native password window.
#include "platform/gbk.h"
#include "windows/wine_session.h"

namespace taliro::test {
namespace {

TEST_F(WinePlayer, ThePasswordWindowLetsTheRightPasswordThroughAndEndsOnAWrongOne) {
  struct Row {
    const char* typed;
    bool letThrough;
  };
  for (const Row& row : {Row{"secret", true}, Row{"Secret", false}}) {
    SCOPED_TRACE(row.typed);
    startRecording(*tools::writeRecording(
        {.title = "after", .password = "secret", .width = 320, .height = 240, .framesPerSecond = 10},
        {solidFrame(320, 240, 0x336699)}));
    const std::string window = waitForWindowTitled("请输入观看密码");
    ASSERT_FALSE(window.empty());
    // The edit box at (64, 24), 104 x 24, and the button below it.
    click(window, fixedFrame, 100, 36);
    xdotool("type '" + std::string(row.typed) + "'");
    click(window, fixedFrame, 96, 76);
    if (row.letThrough) {
      ASSERT_TRUE(waitForWindowCount(1));
      const std::string main = windows().front();
      click(main, resizableFrame, 100, 100);  // plays the recording's only frame
      EXPECT_TRUE(waitForColour(main, resizableFrame, 150, 20, 0x336699));
      pressKey(main, "Escape");
    } else {
      const std::string box = waitForWindowTitled("错误");
      ASSERT_FALSE(box.empty());
      pressKey(box, "Return");
    }
    EXPECT_EQ(exitStatus(), 0);
  }
}

}  // namespace
}  // namespace taliro::test
