// The viewing-password gate through the real password window.
#include "gui/player_window.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "taliro/recording_writer.h"

namespace taliro::test {
namespace {

class PasswordGate : public PlayerProcess {
 protected:
  // Starts a recording with this password and waits for the password window.
  std::string startWithPassword(const std::string& password) {
    tools::RecordingHeader header{.title = "after",
                                  .password = platform::gbk(password),
                                  .width = 320,
                                  .height = 240,
                                  .framesPerSecond = 10};
    start(writePlayableRecording(
        *tools::writeRecording(header, {{{{1, test::solidBmp(32, 24, 0x336699)}}, 5, 5}})));
    return waitForWindowTitled("请输入观看密码");
  }
  // Clicks into the edit box and types; the box is at (64, 24) in the window, 104 x 24.
  static void typeInto(const std::string& window, const std::string& text) {
    xdotool("mousemove --window " + window + " 100 36 click 1");
    if (!text.empty()) xdotool("type --window " + window + " '" + text + "'");
  }
  static void pressWatch(const std::string& window) {
    xdotool("mousemove --window " + window + " 96 76 click 1");
  }
  static bool passwordWindowGone() {
    return waitUntil([] {
      for (const std::string& window : playerWindows()) {
        if (windowTitle(window) == "请输入观看密码") return false;
      }
      return true;
    });
  }
  void expectLoadedThenClose() {
    const std::string main = waitForWindowTitled("after");
    ASSERT_FALSE(main.empty());
    xdotool("windowfocus --sync " + main + " key Escape");
    EXPECT_EQ(exitStatus(), 0);
  }
  void expectWrongPasswordEnd() {
    const std::string box = waitForWindowTitled("错误");
    ASSERT_FALSE(box.empty());
    pressOk(box);
    EXPECT_EQ(exitStatus(), 0);
  }
};

TEST_F(PasswordGate, RightPasswordLetsTheRecordingThrough) {
  const std::string window = startWithPassword("secret");
  ASSERT_FALSE(window.empty());
  const WindowGeometry geometry = windowGeometry(window);
  EXPECT_EQ(geometry.width, 198);
  EXPECT_EQ(geometry.height, 105);
  typeInto(window, "secret");
  xdotool("key --window " + window + " Return");  // Enter does not press the button
  EXPECT_FALSE(waitUntil([] { return playerWindows().size() < 2; }, std::chrono::milliseconds(500)));
  pressWatch(window);
  expectLoadedThenClose();
}

TEST_F(PasswordGate, WrongOrDifferentlyCasedPasswordEndsWithStatus0) {
  for (const char* typed : {"wrong", "Secret"}) {
    SetUp();
    const std::string window = startWithPassword("secret");
    ASSERT_FALSE(window.empty());
    typeInto(window, typed);
    pressWatch(window);
    expectWrongPasswordEnd();
    TearDown();
  }
}

TEST_F(PasswordGate, EmptyPasswordMatchesAnEmptyEntryOrAClosedWindow) {
  std::string window = startWithPassword("");
  ASSERT_FALSE(window.empty());
  pressWatch(window);
  expectLoadedThenClose();
  TearDown();

  SetUp();
  window = startWithPassword("");
  ASSERT_FALSE(window.empty());
  xdotool("windowfocus --sync " + window + " key Escape");
  ASSERT_TRUE(passwordWindowGone());
  expectLoadedThenClose();
}

TEST_F(PasswordGate, ClosingTheWindowIsAnEmptyEntry) {
  const std::string window = startWithPassword("secret");
  ASSERT_FALSE(window.empty());
  xdotool("windowfocus --sync " + window + " key Escape");
  expectWrongPasswordEnd();
}

}  // namespace
}  // namespace taliro::test
