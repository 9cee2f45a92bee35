#include "lifecycle/main_window_events.h"

#include "recording/loader.h"
#include "ui/main_window.h"

namespace taliro::lifecycle {

void onMainWindowCreated() {
  recording::readOwnExecutable();
  ui::menuItem("菜单").setVisible(false);
  recording::prepareSeparatorsAndStartLoader();
}

}  // namespace taliro::lifecycle
