#pragma once
// The main window: the start-up window of the player, with its draw panel, scroll bars, timer and menu.
#include "runtime/definitions.h"
#include "runtime/draw_panel.h"
#include "runtime/menu_item.h"
#include "runtime/scroll_bar.h"
#include "runtime/timer.h"
#include "runtime/window.h"

namespace taliro::ui {

extern const runtime::WindowDef mainWindowDef;

// Typed handles, named like the units. Each raises the fatal report when the main window is not loaded.
runtime::Window& mainWindow();
runtime::DrawPanel& 画板1();
runtime::ScrollBar& 横向滚动条1();
runtime::ScrollBar& 纵向滚动条1();
runtime::Timer& 时钟1();
runtime::MenuItem& menuItem(std::string_view definitionCaptionUtf8);

}  // namespace taliro::ui
