#include "playback/pointer_actions.h"

#include "runtime/popup_menu.h"
#include "ui/main_window.h"

namespace taliro::playback {

void onPanelRightUp() { runtime::popUpSubItems(ui::mainWindow(), ui::menuItem("菜单")); }

}  // namespace taliro::playback
