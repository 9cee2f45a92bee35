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
        *tools::writeRecording(header, {{{{1, test::solidBmp(32, 24, frameColour)}}, {5, 5}}})));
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
  // Dark pixels of a part of a window as rows of '#' and '.'.
  static std::vector<std::string> inkOf(const std::string& window, int x, int y, int width, int height) {
    std::istringstream lines(commandOutput("import -window " + window + " -crop " + std::to_string(width) +
                                           "x" + std::to_string(height) + "+" + std::to_string(x) + "+" +
                                           std::to_string(y) + " -depth 8 txt:- 2>/dev/null"));
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(width, '.'));
    for (std::string line; std::getline(lines, line);) {
      int px = 0, py = 0;
      const auto hash = line.find('#');
      if (line.empty() || line[0] == '#' || hash == std::string::npos ||
          std::sscanf(line.c_str(), "%d,%d:", &px, &py) != 2 || px >= width || py >= height)
        continue;
      const unsigned long rgb = std::stoul(line.substr(hash + 1, 6), nullptr, 16);
      const bool dark = ((rgb >> 16) & 0xFF) < 0x80 && ((rgb >> 8) & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80;
      if (dark) rows[static_cast<std::size_t>(py)][static_cast<std::size_t>(px)] = '#';
    }
    return rows;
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
  // Enter does not press the button: had it, the gate would have refused "secre". The window takes the
  // events in the order they were sent, however late, so the outcome does not depend on timing.
  typeInto(window, "secre");
  xdotool("key --window " + window + " Return");
  xdotool("type --window " + window + " t");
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

namespace taliro::test {
namespace {

// The glyphs of a row of text: runs of columns with ink, each cut out as its rows.
std::vector<std::vector<std::string>> glyphsOf(const std::vector<std::string>& ink) {
  std::vector<std::vector<std::string>> glyphs;
  const std::size_t width = ink.empty() ? 0 : ink[0].size();
  for (std::size_t x = 0; x < width;) {
    const auto inked = [&](std::size_t column) {
      for (const std::string& row : ink) {
        if (row[column] == '#') return true;
      }
      return false;
    };
    if (!inked(x)) {
      ++x;
      continue;
    }
    std::size_t end = x;
    while (end < width && inked(end)) ++end;
    std::vector<std::string> glyph;
    for (const std::string& row : ink) {
      if (row.find('#', x) < end) glyph.push_back(row.substr(x, end - x));
    }
    glyphs.push_back(glyph);
    x = end;
  }
  return glyphs;
}

// A star has rays: some row of it holds ink in separate runs, which a dot or a bar never does.
bool looksLikeAStar(const std::vector<std::string>& glyph) {
  for (const std::string& row : glyph) {
    int runs = 0;
    for (std::size_t i = 0; i < row.size(); ++i) runs += row[i] == '#' && (i == 0 || row[i - 1] != '#');
    if (runs >= 2) return true;
  }
  return false;
}

TEST_F(PasswordGate, TheEntryHasTheFocusShowsAStarPerCharacterAndIgnoresEnter) {
  const std::string window = startWithPassword("se中ret");
  ASSERT_FALSE(window.empty());
  // Typed at once, without a click into the box; Enter in the middle changes nothing.
  bindSpareKeyTo(U'中');
  xdotool("type --window " + window + " 'se中'");
  xdotool("key --window " + window + " Return");
  xdotool("type --window " + window + " ret");
  xdotool("key --window " + window + " Tab");  // the focus to the button: no cursor in the box
  std::vector<std::vector<std::string>> glyphs;
  ASSERT_TRUE(waitUntil([&] {
    glyphs = glyphsOf(inkOf(window, 66, 26, 100, 20));  // inside the box's frame
    return glyphs.size() == 6;
  })) << glyphs.size()
      << " glyphs\n"
      << [&] {
           std::string all;
           for (const std::string& row : inkOf(window, 66, 26, 100, 20)) all += row + "\n";
           return all;
         }();
  for (const auto& glyph : glyphs) {
    EXPECT_TRUE(looksLikeAStar(glyph));
    EXPECT_EQ(glyph, glyphs[0]) << "every character shows the same mark";
  }
  pressWatch(window);
  expectLoadedThenClose();
}

}  // namespace
}  // namespace taliro::test
