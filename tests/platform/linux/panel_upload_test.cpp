// The draw panel's peer on a real X server: what the window shows is the picture, through the shared
// image and through plain copies, on 24- and 16-bit screens; only the reported areas are sent, and of them
// only the pixels that changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/linux/panel_upload.h"
#include "platform/toolkit.h"
#include "platform/ui_thread.h"
#include "support/x_protocol.h"
#include "support/xvfb_session.h"

namespace taliro::platform {
namespace {

constexpr int panelWidth = 320, panelHeight = 240;

struct QuietWindow : WindowListener {
  void closeRequested() override {}
  void clientResized(int, int) override {}
  void clientMoved(int, int) override {}
  void wheelTurned(int, Modifiers) override {}
};

// A window of the panel's size holding only the panel, and the picture it shows. Colours are made of
// channels 0 and 255 only, which every true-colour depth shows exactly.
class PanelWindow {
 public:
  PanelWindow() : picture_(static_cast<std::size_t>(panelWidth) * panelHeight, 0xFF0000FF) {
    window_ = toolkitPeers().createWindowPeer({"panel", {40, 40, panelWidth, panelHeight}, false, true},
                                              windowListener_);
    control_ =
        window_->addControl(ControlKind::drawPanel, {0, 0, panelWidth, panelHeight}, "", controlListener_);
    panel().setImage({picture_.data(), panelWidth, panelHeight});
    window_->show();
    runEventLoopUntil([] { return false; }, 0.3);  // mapped and drawn once
    flushDrawing();
  }

  DrawPanelPeer& panel() { return *static_cast<DrawPanelPeer*>(control_.get()); }
  void paint(Rectangle area, std::uint32_t rgb) {
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x)
        picture_[static_cast<std::size_t>(y) * panelWidth + x] = 0xFF000000 | rgb;
    }
  }
  // Pixels sent to show what was reported since the last call.
  std::uint64_t pixelsSentFor(const std::vector<Rectangle>& reported) {
    const std::uint64_t before = panelUploadCounters().pixels;
    for (const Rectangle& area : reported) panel().imageChanged(area);
    flushDrawing();
    return panelUploadCounters().pixels - before;
  }
  // Where the window does not show the picture (shifted by the panel's position), or -1.
  int firstWrongPixel(int panelX = 0, int panelY = 0) const {
    const std::vector<std::uint32_t> shown =
        test::windowPixels(window_->nativeHandle(), panelWidth, panelHeight);
    if (shown.empty()) return 0;
    for (int y = 0; y < panelHeight + panelY; ++y) {
      for (int x = 0; x < panelWidth + panelX; ++x) {
        const std::uint32_t expected =
            picture_[static_cast<std::size_t>(y - panelY) * panelWidth + (x - panelX)] & 0xFFFFFF;
        if (shown[static_cast<std::size_t>(y) * panelWidth + x] != expected) return y * panelWidth + x;
      }
    }
    return -1;
  }

 private:
  QuietWindow windowListener_;
  ControlListener controlListener_;
  std::vector<std::uint32_t> picture_;
  std::unique_ptr<WindowPeer> window_;
  std::unique_ptr<ControlPeer> control_;
};

// Both ways of sending, on one server for the whole suite.
class PanelOnScreen : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    server_ = new test::XvfbSession(640, 480);
    initUiThread();
  }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override { allowSharedMemoryUploads(GetParam()); }
  void TearDown() override { allowSharedMemoryUploads(true); }
  static test::XvfbSession* server_;
};
test::XvfbSession* PanelOnScreen::server_ = nullptr;

TEST_P(PanelOnScreen, SendsOnlyTheReportedAreasAndOfThemWhatChanged) {
  PanelWindow window;
  ASSERT_EQ(window.firstWrongPixel(), -1);
  // A caption at the top left and a tile at the bottom right: two small areas, not the box around both.
  window.paint({10, 10, 20, 5}, 0xFFFF00);
  window.paint({280, 200, 8, 8}, 0x00FF00);
  EXPECT_EQ(window.pixelsSentFor({{10, 10, 20, 5}, {280, 200, 8, 8}}), 20u * 5 + 8 * 8);
  EXPECT_EQ(window.firstWrongPixel(), -1);
  // Drawn again with the same pixels: nothing to send.
  EXPECT_EQ(window.pixelsSentFor({{10, 10, 20, 5}, {0, 0, panelWidth, panelHeight}}), 0u);
  // One pixel changed inside a large reported area: one pixel sent.
  window.paint({100, 120, 1, 1}, 0xFFFFFF);
  EXPECT_EQ(window.pixelsSentFor({{0, 0, 200, 200}}), 1u);
  EXPECT_EQ(window.firstWrongPixel(), -1);
}

TEST_P(PanelOnScreen, AMovedPanelIsDrawnAfresh) {
  PanelWindow window;
  window.paint({0, 0, 60, 40}, 0x00FFFF);
  window.paint({60, 40, 60, 40}, 0xFF00FF);
  window.panel().setGeometry({-50, -30, panelWidth, panelHeight});
  flushDrawing();
  EXPECT_EQ(window.firstWrongPixel(-50, -30), -1);
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAndPlain, PanelOnScreen, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SharedMemory" : "Plain"; });

// A 16-bit screen: each picture word is shifted into a five-six-five pixel. In a process of its own, since
// the toolkit keeps to the first server it opened.
TEST(PanelOnA16BitScreen, ShowsThePicture) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool shown = false;
        {
          // Stopped before the exit: the server must not outlive the child and keep its pipes open.
          test::XvfbSession server(640, 480, 16);
          initUiThread();
          PanelWindow window;
          window.paint({30, 30, 100, 50}, 0xFFFF00);
          window.pixelsSentFor({{30, 30, 100, 50}});
          shown = window.firstWrongPixel() == -1;
        }
        std::exit(shown ? 3 : 1);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace taliro::platform
