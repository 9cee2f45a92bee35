#include "ui/main_window.h"

#include "core/panel_look.h"
#include "runtime/window_registry.h"
#include "ui/handler_ids.h"

namespace taliro::ui {
namespace {

using runtime::Binding;
using runtime::EventKind;
using runtime::MenuItemDef;
using runtime::UnitDef;
using runtime::UnitKind;

// Shared by both bars: a page request moves 10 and a line request 1, within 1 to 100.
constexpr runtime::ScrollBarSettings scrollRange{
    .minimum = 1, .maximum = 100, .pageStep = 10, .lineStep = 1, .position = 1};

constexpr UnitDef units[] = {
    {.name = "横向滚动条1",
     .kind = UnitKind::hScrollBar,
     .id = 0x1601338b,
     .left = 0,
     .top = 365,
     .width = 584,
     .height = 15,
     .scrollBar = scrollRange},
    {.name = "纵向滚动条1",
     .kind = UnitKind::vScrollBar,
     .id = 0x1601338a,
     .left = 584,
     .top = 0,
     .width = 16,
     .height = 380,
     .scrollBar = scrollRange},
    {.name = "时钟1",
     .kind = UnitKind::timer,
     .id = 0x16010011,
     .parent = "画板1",
     .visible = false,
     .interval = 0},
    {.name = "画板1",
     .kind = UnitKind::drawPanel,
     .id = 0x16010002,
     .left = 0,
     .top = 0,
     .width = 584,
     .height = 376,
     .drawPanel = core::initialPanelLook.text},
};

// The eight items of level 1 are the sub-items of the single level 0 entry. These captions are
// also the lookup keys for bindings and menuItem, so they must stay the same even if the shown
// caption changes.
constexpr MenuItemDef menu[] = {
    {.caption = "菜单", .level = 0, .id = 0x26010005},
    {.caption = "播放", .level = 1, .id = 0x26010006},
    {.caption = "停止", .level = 1, .id = 0x26010008},
    {.caption = "-", .level = 1, .id = 0x2601000e},
    {.caption = "截图", .level = 1, .id = 0x2601000f},
    {.caption = "-", .level = 1, .id = 0x26013357},
    {.caption = "800*600", .level = 1, .id = 0x26013358},
    {.caption = "1280*800", .level = 1, .id = 0x26013359},
    {.caption = "1600*900", .level = 1, .id = 0x2601335a},
};

// Used for both the definition and its bindings, since window events are matched by the
// definition's name.
constexpr const char* windowName = "主窗口";

// Loading the window already runs two of these, creationFinished and then sizeChanged;
// positionChanged is raised between them but has no binding. The wheel leads to the same handler
// from the window and from the panel.
constexpr Binding bindings[] = {
    {windowName, EventKind::creationFinished, onMainWindowCreated},
    {windowName, EventKind::sizeChanged, layoutView},
    {windowName, EventKind::aboutToBeDestroyed, onMainWindowDestroyed},
    {windowName, EventKind::wheelScrolled, scrollByWheel},
    {"横向滚动条1", EventKind::scrollPositionChanged, applyHorizontalScroll},
    {"纵向滚动条1", EventKind::scrollPositionChanged, applyVerticalScroll},
    {"时钟1", EventKind::tick, onClockTick},
    {"播放", EventKind::selected, togglePlayback},
    {"停止", EventKind::selected, stopPlayback},
    {"截图", EventKind::selected, saveScreenshot},
    {"800*600", EventKind::selected, applyPreset800x600},
    {"1280*800", EventKind::selected, applyPreset1280x800},
    {"1600*900", EventKind::selected, applyPreset1600x900},
    {"画板1", EventKind::leftButtonDown, onPanelLeftDown},
    {"画板1", EventKind::leftDoubleClick, onPanelDoubleClick},
    {"画板1", EventKind::rightButtonUp, onPanelRightUp},
    {"画板1", EventKind::wheelScrolled, scrollByWheel},
};

}  // namespace

// Pass this object itself to the registry, which compares addresses. The outer size includes the
// frame, so the client area is smaller than 606x426.
constexpr runtime::WindowDef mainWindowDef{
    .name = windowName,
    .id = 0x52010001,
    .unitId = 0x06010000,
    .caption = "播放器",
    .outerWidth = 606,
    .outerHeight = 426,
    .placement = runtime::Placement::centredOnScreen,
    .resizable = true,
    .minimizeBox = true,
    .maximizeBox = true,
    .escCloses = true,
    .units = units,
    .menu = menu,
    .bindings = bindings,
};

runtime::Window& mainWindow() {
  return runtime::loadedWindow(mainWindowDef);
}
runtime::DrawPanel& mainPanel() {
  return mainWindow().unit<runtime::DrawPanel>("画板1");
}
runtime::ScrollBar& horizontalScrollBar() {
  return mainWindow().unit<runtime::ScrollBar>("横向滚动条1");
}
runtime::ScrollBar& verticalScrollBar() {
  return mainWindow().unit<runtime::ScrollBar>("纵向滚动条1");
}
runtime::Timer& frameTimer() {
  return mainWindow().unit<runtime::Timer>("时钟1");
}
runtime::MenuItem& menuItem(std::string_view definitionCaptionUtf8) {
  return mainWindow().menuItem(definitionCaptionUtf8);
}

}  // namespace taliro::ui
