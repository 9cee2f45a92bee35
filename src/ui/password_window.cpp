#include "ui/password_window.h"

#include "runtime/window_registry.h"
#include "ui/handler_ids.h"

namespace taliro::ui {
namespace {

using runtime::UnitDef;
using runtime::UnitKind;

constexpr UnitDef units[] = {
    {.name = "按钮1",
     .kind = UnitKind::button,
     .id = 0x1601332f,
     .left = 56,
     .top = 64,
     .width = 80,
     .height = 24,
     .tabStop = true,
     .caption = "观看"},
    {.name = "编辑框1",
     .kind = UnitKind::editBox,
     .id = 0x1601332e,
     .left = 64,
     .top = 24,
     .width = 104,
     .height = 24,
     .tabStop = true,
     .passwordInput = true},
    {.name = "标签1",
     .kind = UnitKind::label,
     .id = 0x1601332d,
     .left = 16,
     .top = 24,
     .width = 40,
     .height = 24,
     .caption = "密码："},
};

// The binding finds its unit by name, so a rename must reach the unit table, this row and the
// accessor together.
constexpr runtime::Binding bindings[] = {
    {"按钮1", runtime::EventKind::clicked, onWatchClicked},
};

}  // namespace

// A constexpr object has internal linkage by default; the extern declaration in the included
// header is what lets other files link to this one.
constexpr runtime::WindowDef passwordWindowDef{
    .name = "密码窗口",
    .id = 0x5201332c,
    .unitId = 0x0601332b,
    .caption = "请输入观看密码",
    .outerWidth = 204,
    .outerHeight = 131,
    .placement = runtime::Placement::centredOnScreen,
    .resizable = false,
    .minimizeBox = false,
    .maximizeBox = false,
    .escCloses = true,
    .units = units,
    .menu = {},
    .bindings = bindings,
};

runtime::TextUnit& passwordBox() {
  return runtime::loadedWindow(passwordWindowDef).unit<runtime::TextUnit>("编辑框1");
}
runtime::TextUnit& watchButton() {
  return runtime::loadedWindow(passwordWindowDef).unit<runtime::TextUnit>("按钮1");
}
runtime::TextUnit& passwordLabel() {
  return runtime::loadedWindow(passwordWindowDef).unit<runtime::TextUnit>("标签1");
}

}  // namespace taliro::ui
