// A window and its units mirror their state on their peers, here the test support's stand-ins, and input
// that a peer reports reaches the handlers.
#include <gtest/gtest.h>

#include "graphics/picture.h"
#include "platform/gbk.h"
#include "runtime/draw_panel.h"
#include "runtime/scroll_bar.h"
#include "runtime/text_units.h"
#include "runtime/window_registry.h"
#include "support/headless_runtime.h"

namespace taliro::runtime {
namespace {

enum TestHandler : HandlerId { sized, pressed };

constexpr UnitDef units[] = {
    {.name = "横向滚动条1",
     .kind = UnitKind::hScrollBar,
     .id = 1,
     .top = 200,
     .width = 300,
     .height = 15,
     .scrollBar = {.minimum = 1, .maximum = 100, .pageStep = 10, .lineStep = 1, .position = 5}},
    {.name = "编辑框1",
     .kind = UnitKind::editBox,
     .id = 2,
     .top = 220,
     .width = 100,
     .height = 20,
     .caption = "初"},
    {.name = "画板1", .kind = UnitKind::drawPanel, .id = 3, .width = 300, .height = 200},
};
constexpr Binding bindings[] = {
    {"窗口", EventKind::sizeChanged, sized},
    {"画板1", EventKind::leftButtonDown, pressed},
};
constexpr WindowDef window{.name = "窗口",
                           .id = 10,
                           .unitId = 11,
                           .caption = "标题",
                           .outerWidth = 406,
                           .outerHeight = 266,
                           .placement = Placement::centredOnScreen,
                           .resizable = true,
                           .escCloses = true,
                           .units = units,
                           .bindings = bindings};

// Holds the arguments as well as the handler, so the test can check the coordinates that arrive
// with a press.
std::vector<std::pair<HandlerId, EventArgs>> raised;
void recordHandler(HandlerId handler, const EventArgs& args) {
  raised.emplace_back(handler, args);
}

TEST(WindowPeer, TheStandInsAreToldWhatTheRuntimeKeeps) {
  test::resetHeadlessRuntime(recordHandler);
  raised.clear();
  Window& live = loadWindow(window);
  ASSERT_EQ(test::fakePeers().windows().size(), 1u);
  const test::FakeWindow& fake = *test::fakePeers().windows().front();
  EXPECT_TRUE(fake.shown);
  // Centred on the stand-in's screen, client area inside the nominal frame.
  EXPECT_EQ(fake.client.width, 400);
  // The outer corner is at 437; the left edge of the frame adds 3, half of the 6 pixels between
  // 406 and 400.
  EXPECT_EQ(fake.client.x, (1280 - 406) / 2 + 3);
  ASSERT_EQ(fake.controls.size(), 3u);
  EXPECT_EQ(fake.controls[0]->thumbPosition, 5);
  EXPECT_EQ(fake.controls[1]->text, "初");

  live.setCaption(platform::gbk("新标题"));
  EXPECT_EQ(fake.title, "新标题");
  live.setWidth(606);
  // The peer is told the client width, 606 less the 6 pixels of frame.
  EXPECT_EQ(fake.client.width, 600);
  EXPECT_EQ(raised.back().first, sized);
  live.setEnabled(false);
  EXPECT_FALSE(fake.enabled);

  live.unit<TextUnit>("编辑框1").setText(platform::gbk("文字"));
  EXPECT_EQ(fake.controls[1]->text, "文字");
  EXPECT_EQ(live.unit<TextUnit>("编辑框1").text(), platform::gbk("文字"));

  DrawPanel& panel = live.unit<DrawPanel>("画板1");
  panel.drawPicture(graphics::Picture::create(10, 10).value(), 20, 30);
  // The image handed to the peer covers the whole panel, but the change reported with it is only
  // the area of the picture: 10 high, starting at x 20.
  EXPECT_EQ(fake.controls[2]->imageWidth, 300);
  // ASSERT and not EXPECT, since back() must not be called on an empty list.
  ASSERT_FALSE(fake.controls[2]->changed.empty());
  EXPECT_EQ(fake.controls[2]->changed.back().x, 20);
  EXPECT_EQ(fake.controls[2]->changed.back().height, 10);
  EXPECT_EQ(panel.dotsPerInch(), 96);

  // Calls the listener as a real peer would on a mouse press; the panel has to find the binding
  // and pass the position on.
  fake.controls[2]->listener->pointer({.action = platform::PointerAction::leftDown, .x = 7, .y = 8});
  EXPECT_EQ(raised.back().first, pressed);
  EXPECT_EQ(raised.back().second.x, 7);
  // There is no fixture to do this at the end; live and panel must not be used afterwards.
  releaseAllWindows();
}

}  // namespace
}  // namespace taliro::runtime
