#include "lifecycle/main_window_events.h"

#include "lifecycle/working_set_trim.h"
#include "recording/loader.h"
#include "ui/main_window.h"

namespace taliro::lifecycle {

void onMainWindowCreated() {
  recording::readOwnExecutable();
  // A period below the floor: the trim runs at its default period.
  startWorkingSetTrim(ui::mainWindow().nativeHandle(), 100, true);
  ui::menuItem("菜单").setVisible(false);
  recording::startLoader();
}

}  // namespace taliro::lifecycle
