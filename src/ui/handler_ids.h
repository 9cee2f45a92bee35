#pragma once
// The program's handlers by number, as the window definitions bind them. The lifecycle maps each number
// to the operation it runs.
#include "runtime/definitions.h"

namespace taliro::ui {

enum Handler : runtime::HandlerId {
  onMainWindowCreated,
  layoutView,
  onMainWindowDestroyed,
  scrollByWheel,
  applyHorizontalScroll,
  applyVerticalScroll,
  onClockTick,
  togglePlayback,
  stopPlayback,
  saveScreenshot,
  applyPreset800x600,
  applyPreset1280x800,
  applyPreset1600x900,
  onPanelLeftDown,
  onPanelDoubleClick,
  onPanelRightUp,
  onWatchClicked,
  handlerCount,
};

}  // namespace taliro::ui
