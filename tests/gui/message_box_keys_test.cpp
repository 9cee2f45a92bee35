// The error box and the wrong-password box close on Enter, keypad Enter, Space and Esc, as on OK.
#include "gui/player_window.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "taliro/recording_writer.h"

namespace taliro::test {
namespace {

constexpr const char* okKeys[] = {"Return", "KP_Enter", "space", "Escape"};

class MessageBoxKeys : public PlayerProcess {
 protected:
  void pressKeyOn(const std::string& box, const char* key) {
    xdotool("windowfocus --sync " + box + " key " + key);
  }
};

TEST_F(MessageBoxKeys, EachKeyPressesOkInTheErrorBox) {
  for (const char* key : okKeys) {
    SCOPED_TRACE(key);
    SetUp();
    start(TALIRO_PLAYER_PATH);  // no recording: the error box
    const std::string box = waitForWindowTitled("错误");
    ASSERT_FALSE(box.empty());
    pressKeyOn(box, key);
    EXPECT_EQ(exitStatus(), 255);
    TearDown();
  }
}

TEST_F(MessageBoxKeys, EachKeyPressesOkInTheWrongPasswordBox) {
  tools::RecordingHeader header{.title = "after",
                                .password = platform::gbk("secret"),
                                .width = 32,
                                .height = 24,
                                .framesPerSecond = 10};
  const std::string path = writePlayableRecording(
      *tools::writeRecording(header, {{{{1, test::solidBmp(32, 24, 0x336699)}}, {5, 5}}}));
  for (const char* key : okKeys) {
    SCOPED_TRACE(key);
    SetUp();
    start(path);
    const std::string window = waitForWindowTitled("请输入观看密码");
    ASSERT_FALSE(window.empty());
    pressKeyOn(window, "Escape");  // closing the window is an empty entry, and a wrong one
    const std::string box = waitForWindowTitled("错误");
    ASSERT_FALSE(box.empty());
    pressKeyOn(box, key);
    EXPECT_EQ(exitStatus(), 0);
    TearDown();
  }
}

}  // namespace
}  // namespace taliro::test
