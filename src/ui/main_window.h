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

// Typed handles of the units, named for what each is (the units keep their own names in the definition).
// Each raises the fatal report when the main window is not loaded.
runtime::Window& mainWindow();
runtime::DrawPanel& mainPanel();
runtime::ScrollBar& horizontalScrollBar();
runtime::ScrollBar& verticalScrollBar();
runtime::Timer& frameTimer();
runtime::MenuItem& menuItem(std::string_view definitionCaptionUtf8);

}  // namespace taliro::ui
