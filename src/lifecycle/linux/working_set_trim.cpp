// The trim on Linux: a timer of the platform's own, and the recording's pages released from the process.
#include "lifecycle/working_set_trim.h"

#include "lifecycle/external_commands.h"
#include "platform/timers.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "ui/main_window.h"

namespace taliro::lifecycle {
namespace {

constexpr int trimTimerId = 1;  // the only timer of its kind; any non-zero value will do

platform::RepeatingTimer& trimTimer() {
  // Never destroyed, like the window timer it stands for: it ends with the process.
  static auto* timer = new platform::RepeatingTimer(onTrimTimer);
  return *timer;
}

// The window's handle changes when it is first shown (the toolkit's window becomes an X window), so the
// timer is tied to the main window being loaded rather than to the handle's value.
bool mainWindowLoaded() {
  return runtime::findWindow(ui::mainWindowDef) != nullptr;
}

}  // namespace

int startWorkingSetTrim(std::uintptr_t windowHandle, int requestedPeriod, bool periodGiven) {
  if (windowHandle == 0) return 0;
  trimTimer().start(trimPeriod(requestedPeriod, periodGiven));
  return trimTimerId;
}

void onTrimTimer() {
  // The timer belongs to its window: once that is gone, so are the ticks.
  if (!mainWindowLoaded()) {
    trimTimer().stop();
    return;
  }
  trimWorkingSet();
}

void trimWorkingSet() {
  const auto image = recording::recordingModel().selfImageMap.bytes();
  callReleaseMappedPages(image.data(), image.size());
  callReleaseFreeHeap();
}

}  // namespace taliro::lifecycle
