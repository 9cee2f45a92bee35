// The viewing-password gate through the real password window.
#include <sstream>

#include "gui/player_window.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "support/x_protocol.h"
#include "taliro/recording_writer.h"

namespace taliro::test {
namespace {

constexpr std::uint32_t frameColour = 0x336699;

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
        *tools::writeRecording(header, {{{{1, test::solidBmp(32, 24, frameColour)}}, 5, 5}})));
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
  static std::size_t visibleWindowCount() {
    std::istringstream lines(commandOutput("xdotool search --onlyvisible --name '' 2>/dev/null"));
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) count += !line.empty();
    return count;
  }
  // The colour (0xRRGGBB) of one pixel of a window, as the X server holds it.
  static std::uint32_t shownColour(const std::string& window, int x, int y) {
    const std::string text = commandOutput("import -window " + window + " -crop 1x1+" + std::to_string(x) +
                                           "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
    const auto hash = text.find('#', text.find('\n'));
    if (hash == std::string::npos || hash + 7 > text.size()) return 0xFFFFFFFF;
    return static_cast<std::uint32_t>(std::stoul(text.substr(hash + 1, 6), nullptr, 16));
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

namespace taliro::test {
namespace {

TEST_F(PasswordGate, TheMainWindowTakesNoInputWhileThePasswordWindowIsUp) {
  struct Row {
    const char* typed;
    bool rightPassword;
  };
  for (const Row row : {Row{"secret", true}, Row{"wrong", false}}) {
    SCOPED_TRACE(row.typed);
    SetUp();
    const std::string window = startWithPassword("secret");
    ASSERT_FALSE(window.empty());
    const std::string main = waitForWindowTitled("after");
    ASSERT_FALSE(main.empty());
    const std::size_t windowsBefore = visibleWindowCount();
    // A left press, a right click (the pop-up), the wheel, Esc and the close box on the main window.
    xdotool("mousemove --window " + main + " 100 100 click 1 click 3 click 5 click 4");
    xdotool("windowfocus --sync " + main + " key Escape");
    requestWindowClose(main);
    // What reaches the password window is handled after all of it.
    typeInto(window, row.typed);
    EXPECT_EQ(visibleWindowCount(), windowsBefore) << "a pop-up or a box opened";
    EXPECT_TRUE(stackedAbove(window, main));
    EXPECT_FALSE(player_->waitForExit(std::chrono::milliseconds(0)).has_value()) << "the program ended";
    pressWatch(window);
    if (row.rightPassword) {
      ASSERT_TRUE(passwordWindowGone());
      // The earlier press did not toggle: this first press starts playback and the frame comes.
      xdotool("mousemove --window " + main + " 100 100 click 1");
      EXPECT_TRUE(waitUntil([&] { return shownColour(main, 2, 2) == frameColour; }));
      xdotool("windowfocus --sync " + main + " key Escape");
      EXPECT_EQ(exitStatus(), 0);
    } else {
      expectWrongPasswordEnd();
    }
    TearDown();
  }
}

}  // namespace
}  // namespace taliro::test
