/*
 * Ties mouse events on the picture to player actions. A double-click therefore also toggles
 * playback once before its screenshot is saved.
 */
#include "playback/pointer_actions.h"

#include "playback/playback_clock.h"
#include "playback/screenshot.h"
#include "runtime/popup_menu.h"
#include "ui/main_window.h"

namespace taliro::playback {

void onPanelLeftDown() {
  togglePlayback();
}

void onPanelDoubleClick() {
  saveScreenshot();
}

void onPanelRightUp() {
  runtime::popUpSubItems(ui::mainWindow(), ui::menuItem("菜单"));
}

}  // namespace taliro::playback
