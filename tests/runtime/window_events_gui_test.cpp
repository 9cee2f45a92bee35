// Live windows on a real X server: the order of the load events, synchronous size events, scroll bars
// driven by real clicks, Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui_thread.h"
#include "runtime/handler_dispatch.h"
#include "runtime/scroll_bar.h"
#include "runtime/window_registry.h"
#include "support/child_process.h"
#include "support/xvfb_session.h"

namespace taliro::runtime {
namespace {

// The values start at 0 and index the names in recordEvent, so a new handler goes to the same
// place in both lists.
enum TestHandler : HandlerId { created, moved, sized, destroyed, scrolled, pressed };

// The click positions in the tests depend on this layout: the bar covers y 200 to 214, so 207 is
// its middle, and the panel lies above it from the window's corner.
constexpr UnitDef testUnits[] = {
    {.name = "横向滚动条1",
     .kind = UnitKind::hScrollBar,
     .id = 1,
     .left = 0,
     .top = 200,
     .width = 300,
     .height = 15,
     .scrollBar = {.minimum = 1, .maximum = 100, .pageStep = 10, .lineStep = 1, .position = 1}},
    {.name = "画板1", .kind = UnitKind::drawPanel, .id = 2, .left = 0, .top = 0, .width = 300, .height = 200},
};
// Bindings refer to the window and its units by name, so these strings must match the names in
// testUnits and testWindow.
constexpr Binding testBindings[] = {
    {"测试窗口", EventKind::creationFinished, created},
    {"测试窗口", EventKind::positionChanged, moved},
    {"测试窗口", EventKind::sizeChanged, sized},
    {"测试窗口", EventKind::aboutToBeDestroyed, destroyed},
    {"横向滚动条1", EventKind::scrollPositionChanged, scrolled},
    {"画板1", EventKind::leftButtonDown, pressed},
};
// The outer size includes a frame of 6 pixels across: 406 leaves a client width of 400, and 800
// leaves 794.
constexpr WindowDef testWindow{.name = "测试窗口",
                               .id = 10,
                               .unitId = 11,
                               .caption = "测试",
                               .outerWidth = 406,
                               .outerHeight = 266,
                               .placement = Placement::centredOnScreen,
                               .resizable = true,
                               .escCloses = true,
                               .units = testUnits,
                               .bindings = testBindings};

// Global because the dispatcher is a plain function that knows no test object; SetUp empties it
// for each test.
std::vector<std::string> events;
void recordEvent(HandlerId handler, const EventArgs& args) {
  static const char* names[] = {"created", "moved", "sized", "destroyed", "scrolled", "pressed"};
  events.push_back(names[handler]);
  if (handler == pressed) events.back() += " " + std::to_string(args.x) + "," + std::to_string(args.y);
  // Tells whether the window can already be found, with its client area at the final size, while
  // its creation event runs: " 400" if so, " ?" for another width, and no suffix if it is not
  // found.
  if (handler == created && findWindow(testWindow) != nullptr) {
    events.back() += findWindow(testWindow)->peer().clientArea().width == 400 ? " 400" : " ?";
  }
}

class LiveWindow : public ::testing::Test {
 protected:
  // One server and one toolkit start serve the whole suite. The server comes first, as there must
  // be a display to connect to.
  static void SetUpTestSuite() {
    server_ = new test::XvfbSession();
    platform::initUiThread();
  }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override {
    events.clear();
    // Set before a test loads its window, because loading already raises events.
    setHandlerDispatcher(recordEvent);
  }
  void TearDown() override {
    releaseAllWindows();
    platform::runEventLoopUntil([] { return false; }, 0.2);  // let the server unmap it before the next test
  }

  // Runs an xdotool command while the toolkit keeps handling events, until done() or a time limit.
  bool drive(const std::string& xdotoolArguments, const std::function<bool()>& done,
             double timeoutSeconds = 10) {
    // ChildProcess does not search the PATH, so the shell is started by its full path and finds
    // xdotool itself. The tool runs beside the event loop because its clicks are handled on this
    // thread.
    test::ChildProcess tool("/bin/sh", {"-c", "xdotool " + xdotoolArguments});
    const bool reached = platform::runEventLoopUntil(done, timeoutSeconds);
    tool.waitForExit();
    return reached;
  }
  std::string windowId() {
    // Empty while no visible window matches. The trailing newline has to go because the id is put
    // in the middle of a shell command, which a newline would cut in two.
    std::string id = test::commandOutput("xdotool search --onlyvisible --class taliro-player | head -n1");
    while (!id.empty() && id.back() == '\n') id.pop_back();
    return id;
  }

  static test::XvfbSession* server_;
};
test::XvfbSession* LiveWindow::server_ = nullptr;

TEST_F(LiveWindow, LoadRaisesCreatedMovedSizedBeforeShowing) {
  Window& window = loadWindow(testWindow);
  // No event loop has run since loadWindow() was called, so all three events were raised inside
  // it.
  EXPECT_EQ(events, (std::vector<std::string>{"created 400", "moved", "sized"}));
  EXPECT_EQ(window.width(), 406);
  EXPECT_EQ(window.height(), 266);
  // Centred on the 1280 x 1024 screen, outer corner at ((1280 - 406) / 2, (1024 - 266) / 2).
  EXPECT_EQ(window.left(), 437);
  EXPECT_EQ(window.top(), 379);
}

TEST_F(LiveWindow, SizeWritesRaiseSizeChangedBeforeTheyReturn) {
  Window& window = loadWindow(testWindow);
  events.clear();
  window.setWidth(800);
  // Nothing handles events between the write and this check, so the handler must have run within
  // setWidth().
  EXPECT_EQ(events, (std::vector<std::string>{"sized"}));
  EXPECT_EQ(window.width(), 800);
  EXPECT_EQ(window.peer().clientArea().width, 794);
  window.setHeight(600);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(window.height(), 600);
}

TEST_F(LiveWindow, ScrollBarClicksRequestLinesAndPages) {
  loadWindow(testWindow);
  ScrollBar& bar = findWindow(testWindow)->unit<ScrollBar>("横向滚动条1");
  // The search sees visible windows only, so an empty id means that the window is not up yet; the
  // loop handles events between the tries.
  ASSERT_TRUE(platform::runEventLoopUntil([&] { return !windowId().empty(); }, 5));
  const std::string window = windowId();
  platform::runEventLoopUntil([] { return false; }, 0.3);  // let the window map
  events.clear();
  // The right arrow: one line.
  ASSERT_TRUE(
      drive("mousemove --window " + window + " 293 207 click 1", [&] { return bar.position() == 2; }));
  // The track right of the thumb: one page.
  ASSERT_TRUE(
      drive("mousemove --window " + window + " 250 207 click 1", [&] { return bar.position() == 12; }));
  // From 1, the line step of 1 gives 2 and the page step of 10 gives 12, with one event for each
  // click.
  EXPECT_EQ(events, (std::vector<std::string>{"scrolled", "scrolled"}));
  // The left arrow at the minimum raises nothing.
  bar.setPosition(1);
  events.clear();
  // The condition never holds, so the loop runs for the full half second and gives an unwanted
  // event time to arrive. The result, false by design, is ignored.
  drive(
      "mousemove --window " + window + " 5 207 click 1", [] { return false; }, 0.5);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(bar.position(), 1);
}

TEST_F(LiveWindow, PanelPressAndEscape) {
  loadWindow(testWindow);
  ASSERT_TRUE(platform::runEventLoopUntil([&] { return !windowId().empty(); }, 5));
  const std::string window = windowId();
  platform::runEventLoopUntil([] { return false; }, 0.3);
  events.clear();
  ASSERT_TRUE(drive("mousemove --window " + window + " 40 30 click 1",
                    [] { return !events.empty() && events.back().starts_with("pressed"); }));
  // The panel starts at the window's corner, so panel and window coordinates are the same here.
  EXPECT_EQ(events.back(), "pressed 40,30");
  // --sync waits until the window has the focus; a key sent earlier could miss it.
  ASSERT_TRUE(drive("windowfocus --sync " + window + " key Escape",
                    [] { return findWindow(testWindow) == nullptr; }));
  EXPECT_EQ(events.back(), "destroyed");
}

}  // namespace
}  // namespace taliro::runtime
