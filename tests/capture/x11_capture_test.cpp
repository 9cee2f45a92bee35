// The X11 seam against a real X server: what it grabs, where it finds the pointer, how it follows a
// window and what it says about screens and targets it cannot record.
#include "taliro/capture/x11_capture.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/child_process.h"
#include "support/painted_window.h"
#include "support/xvfb_session.h"

namespace taliro::tools::capture {
namespace {

using test::PaintedWindow;
using test::XvfbSession;

// Opens X11Capture on an Xvfb server of its own, paints windows in known colours, moves the real
// pointer and checks the pixels, pointer position and change reports of each grab. The
// parameterised tests run once with shared memory allowed and once without, and must give the same
// picture both ways. The server has to be up before a window or a capture is made. A capture keeps
// state from one grab to the next, since changes are reported against the previous grab, so even a
// grab whose result is dropped matters to the one after it.
constexpr int screenWidth = 320;
constexpr int screenHeight = 240;

// 0xRRGGBB of the B,G,R,X pixel at (x, y).
std::uint32_t colourAt(const FrameView& view, int x, int y) {
  // Blue is stored first, so red sits at index 2: the bytes 20 40 C0 read back as 0xC04020.
  const std::uint8_t* pixel = rowOf(view, y) + static_cast<std::size_t>(x) * 4;
  return (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[0];
}

void movePointer(int x, int y) {
  test::commandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
}

struct Grabbed {
  GrabStatus status = GrabStatus::grabbed;
  GrabbedFrame frame;
};

Grabbed grabOnce(X11Capture& capture) {
  Grabbed grabbed;
  auto status = capture.grab(grabbed.frame);
  EXPECT_TRUE(status) << status.error().what;
  // After an error the status keeps its default, grabbed; it is the failed expectation above that
  // marks the test.
  if (status) grabbed.status = *status;
  return grabbed;
}

CaptureTarget windowTarget(const PaintedWindow& window) {
  CaptureTarget target;
  target.kind = TargetKind::window;
  // X resource ids fit in 29 bits, so the cast loses nothing.
  target.window = static_cast<std::uint32_t>(window.id());
  return target;
}

class X11CaptureTest : public ::testing::TestWithParam<bool> {
 protected:
  CaptureSettings settings() const { return {.allowSharedMemory = GetParam()}; }
  // A fresh server for each test, started before the body makes its windows and captures and
  // stopped after they are gone.
  XvfbSession xvfb_{screenWidth, screenHeight};
};

TEST_P(X11CaptureTest, TheWholeScreenShowsWhatIsPaintedAndWhereThePointerIs) {
  PaintedWindow window(40, 30, 100, 50, 0xC04020);
  window.fill(10, 10, 20, 20, 0x20A0E0);
  movePointer(200, 100);
  auto capture = X11Capture::open({}, settings());
  ASSERT_TRUE(capture) << capture.error().what;
  EXPECT_EQ(capture->width(), screenWidth);
  EXPECT_EQ(capture->height(), screenHeight);
  // With shared memory allowed it must really be used; a silent fall back to copying would
  // otherwise pass while testing the same path twice.
  EXPECT_EQ(capture->method(), GetParam() ? GrabMethod::sharedMemory : GrabMethod::copy);
  const Grabbed grabbed = grabOnce(*capture);
  const FrameView& view = grabbed.frame.pixels;
  ASSERT_EQ(view.layout, PixelLayout::picture32);
  EXPECT_EQ(colourAt(view, 40, 30), 0xC04020u);
  // The window covers x 40 to 139 and y 30 to 79, so this is its last pixel; 39 and 140 below lie
  // just outside and show the black background.
  EXPECT_EQ(colourAt(view, 139, 79), 0xC04020u);
  // The fill starts at 10,10 within the window, which is 50,40 on the screen, and reaches 69,59.
  EXPECT_EQ(colourAt(view, 55, 45), 0x20A0E0u);
  EXPECT_EQ(colourAt(view, 39, 30), 0x000000u);
  EXPECT_EQ(colourAt(view, 140, 79), 0x000000u);
  EXPECT_EQ(grabbed.frame.pointer.x, 200);
  EXPECT_EQ(grabbed.frame.pointer.y, 100);

  window.moveTo(0, 0);
  movePointer(5, 6);
  const Grabbed moved = grabOnce(*capture);
  EXPECT_EQ(colourAt(moved.frame.pixels, 0, 0), 0xC04020u);
  // This point was inside the window before the move, so black here proves that the grab is a new
  // one.
  EXPECT_EQ(colourAt(moved.frame.pixels, 120, 40), 0x000000u);
  EXPECT_EQ(moved.frame.pointer.x, 5);
  EXPECT_EQ(moved.frame.pointer.y, 6);
}

TEST_P(X11CaptureTest, ARegionCountsThePointerFromItsCornerAndKeepsItOutside) {
  PaintedWindow window(100, 80, 60, 40, 0x00FF00);
  CaptureTarget target;
  target.kind = TargetKind::region;
  target.region = {90, 70, 100, 60};
  auto capture = X11Capture::open(target, settings());
  ASSERT_TRUE(capture) << capture.error().what;
  EXPECT_EQ(capture->width(), 100);
  EXPECT_EQ(capture->height(), 60);
  // The region's corner is taken off and nothing is clamped: 10 - 90 = -80 and 20 - 70 = -50,
  // while 300 - 90 = 210 lies beyond the region's width of 100.
  const struct {
    int x, y;
    core::PointerPosition expected;
  } pointers[] = {{95, 75, {5, 5}}, {10, 20, {-80, -50}}, {300, 200, {210, 130}}};
  for (const auto& row : pointers) {
    movePointer(row.x, row.y);
    const Grabbed grabbed = grabOnce(*capture);
    // The window's corner at 100,80 falls on 10,10 of the region, and 9,9 is the last pixel before
    // it.
    EXPECT_EQ(colourAt(grabbed.frame.pixels, 10, 10), 0x00FF00u);
    EXPECT_EQ(colourAt(grabbed.frame.pixels, 9, 9), 0x000000u);
    EXPECT_EQ(grabbed.frame.pointer.x, row.expected.x);
    EXPECT_EQ(grabbed.frame.pointer.y, row.expected.y);
  }
}

TEST_P(X11CaptureTest, AWindowIsFollowedPartlyOffTheScreenAndUntilItCloses) {
  PaintedWindow window(50, 40, 80, 60, 0x3060F0);
  auto capture = X11Capture::open(windowTarget(window), settings());
  ASSERT_TRUE(capture) << capture.error().what;
  EXPECT_EQ(capture->width(), 80);
  EXPECT_EQ(capture->height(), 60);
  movePointer(60, 50);
  Grabbed grabbed = grabOnce(*capture);
  EXPECT_EQ(colourAt(grabbed.frame.pixels, 0, 0), 0x3060F0u);
  EXPECT_EQ(colourAt(grabbed.frame.pixels, 79, 59), 0x3060F0u);
  EXPECT_EQ(grabbed.frame.pointer.x, 10);
  EXPECT_EQ(grabbed.frame.pointer.y, 10);

  // Off the left edge: what lies beyond the screen is black, the rest is the window.
  window.moveTo(-30, 100);
  grabbed = grabOnce(*capture);
  // At x = -30 the first 30 columns are off the screen, so column 29 is black and column 30 is the
  // screen's own column 0.
  EXPECT_EQ(colourAt(grabbed.frame.pixels, 29, 0), 0x000000u);
  EXPECT_EQ(colourAt(grabbed.frame.pixels, 30, 0), 0x3060F0u);
  // The pointer has stayed at 60,50 while the window moved to -30,100: 60 + 30 = 90 and 50 - 100 =
  // -50.
  EXPECT_EQ(grabbed.frame.pointer.x, 90);
  EXPECT_EQ(grabbed.frame.pointer.y, -50);

  window.destroy();
  // A closed window is a status of a successful grab; grabOnce would record a failure if it came
  // as an error.
  EXPECT_EQ(grabOnce(*capture).status, GrabStatus::windowClosed);
}

TEST_P(X11CaptureTest, SaysWhereTheScreenWasDrawnOnSinceTheLastGrab) {
  PaintedWindow window(0, 0, screenWidth, screenHeight, 0x404040);
  CaptureTarget target;
  target.kind = TargetKind::region;
  target.region = {20, 10, 200, 150};
  auto capture = X11Capture::open(target, settings());
  ASSERT_TRUE(capture) << capture.error().what;
  // An absent list means that anything may have changed, an empty one that nothing did; the two
  // must be kept apart.
  EXPECT_FALSE(grabOnce(*capture).frame.changedAreas);  // the first grab: anything is new
  const Grabbed still = grabOnce(*capture);
  ASSERT_TRUE(still.frame.changedAreas);
  EXPECT_TRUE(still.frame.changedAreas->empty());

  // Counted from the corner at 20,10 this becomes x 40 to 69 and y 40 to 59, whose first and last
  // pixels are checked below.
  window.fill(60, 50, 30, 20, 0xFFFFFF);    // inside the region
  window.fill(300, 200, 10, 10, 0xFFFFFF);  // outside it
  const Grabbed drawn = grabOnce(*capture);
  ASSERT_TRUE(drawn.frame.changedAreas);
  // Every changed pixel lies inside what is reported, counted from the region's corner.
  const auto covered = [&](int x, int y) {
    for (const PixelRect& area : *drawn.frame.changedAreas) {
      if (x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height) return true;
    }
    return false;
  };
  EXPECT_TRUE(covered(40, 40));
  EXPECT_TRUE(covered(69, 59));
  // Rules out a report that simply names the whole region.
  EXPECT_FALSE(covered(100, 100));
  // Areas must be cut to the region, which is 200 by 150, so that a reader can use them as pixel
  // positions in the frame.
  for (const PixelRect& area : *drawn.frame.changedAreas) {
    EXPECT_GE(area.x, 0);
    EXPECT_LE(area.x + area.width, 200);
    EXPECT_LE(area.y + area.height, 150);
  }
  EXPECT_EQ(colourAt(drawn.frame.pixels, 40, 40), 0xFFFFFFu);
}

TEST_P(X11CaptureTest, AMovedWindowOrNoReportsMeanAnythingMayHaveChanged) {
  PaintedWindow window(50, 40, 80, 60, 0x3060F0);
  const CaptureTarget target = windowTarget(window);
  auto capture = X11Capture::open(target, settings());
  ASSERT_TRUE(capture);
  grabOnce(*capture);
  // Shows that reports do arrive for this window, so the absent list after the move is due to the
  // move; the grab after that has a list again.
  EXPECT_TRUE(grabOnce(*capture).frame.changedAreas);
  window.moveTo(60, 40);
  EXPECT_FALSE(grabOnce(*capture).frame.changedAreas);
  EXPECT_TRUE(grabOnce(*capture).frame.changedAreas);

  auto unreported = X11Capture::open(target, {.allowSharedMemory = GetParam(), .allowDamageReports = false});
  ASSERT_TRUE(unreported);
  grabOnce(*unreported);
  // This is the second grab, so the list is absent because reports are off and not because nothing
  // came before.
  EXPECT_FALSE(grabOnce(*unreported).frame.changedAreas);
}

// The bool here is the one settings() passes on as allowSharedMemory, so the suffix names the way
// of grabbing.
INSTANTIATE_TEST_SUITE_P(SharedMemoryAndCopy, X11CaptureTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SharedMemory" : "Copy"; });

TEST(X11Capture, RefusesWhatItCannotRecordWithAClearMessage) {
  XvfbSession xvfb(screenWidth, screenHeight);
  CaptureTarget beyond;
  beyond.kind = TargetKind::region;
  // 300 + 100 = 400 passes the right edge at 320, though the corner itself is on the screen.
  beyond.region = {300, 0, 100, 100};
  CaptureTarget missingWindow;
  missingWindow.kind = TargetKind::window;
  missingWindow.window = 0x7fffff;
  CaptureTarget noServer;
  noServer.display = ":9999";
  const struct {
    CaptureTarget target;
    std::string message;
  } rows[] = {{beyond, "reaches beyond the 320x240 screen"},
              {missingWindow, "there is no window 0x7fffff"},
              {noServer, "cannot connect to the X display :9999"}};
  for (const auto& row : rows) {
    auto capture = X11Capture::open(row.target);
    ASSERT_FALSE(capture) << row.message;
    EXPECT_NE(capture.error().what.find(row.message), std::string::npos) << capture.error().what;
  }
}

TEST(X11Capture, SaysThatA16BitScreenCannotBeRecorded) {
  XvfbSession xvfb(screenWidth, screenHeight, 16);
  auto capture = X11Capture::open({});
  ASSERT_FALSE(capture);
  EXPECT_NE(capture.error().what.find("16-bit colour"), std::string::npos) << capture.error().what;
  EXPECT_NE(capture.error().what.find("24- and 32-bit TrueColor"), std::string::npos) << capture.error().what;
}

TEST(X11Capture, ALostServerIsAnErrorNotAnExit) {
  // Held by pointer so that the server can be ended while the capture still exists.
  auto xvfb = std::make_unique<XvfbSession>(screenWidth, screenHeight);
  auto capture = X11Capture::open({});
  ASSERT_TRUE(capture) << capture.error().what;
  GrabbedFrame frame;
  // A grab that works first shows that the later failure comes from losing the server.
  ASSERT_TRUE(capture->grab(frame));
  xvfb.reset();
  // Coming back from this call is part of the check, as Xlib's default handling of a lost
  // connection ends the process.
  auto lost = capture->grab(frame);
  ASSERT_FALSE(lost);
  EXPECT_NE(lost.error().what.find("lost the connection"), std::string::npos) << lost.error().what;
}

}  // namespace
}  // namespace taliro::tools::capture
