#include "lifecycle/working_set_trim.h"

#include "lifecycle/external_commands.h"

#ifndef _WIN32
#include "platform/timers.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "ui/main_window.h"
#endif

namespace taliro::lifecycle {
namespace {

#ifdef _WIN32

// "内存_优化" (memory optimisation) in GBK: the timer's identifier is this text's address, which no other
// timer of the main window has.
constexpr char trimTimerName[] = "\xC4\xDA\xB4\xE6_\xD3\xC5\xBB\xAF";

void __stdcall onTrimTimerTick(void*, unsigned, std::uintptr_t, unsigned long) {
  onTrimTimer();
}

#else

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

#endif

}  // namespace

int trimPeriod(int requestedPeriod, bool periodGiven) {
  return periodGiven && requestedPeriod >= minimumTrimPeriod ? requestedPeriod : defaultTrimPeriod;
}

#ifdef _WIN32

// The system's timer, bound to the window: its ticks end when the window is destroyed.
int startWorkingSetTrim(std::uintptr_t windowHandle, int requestedPeriod, bool periodGiven) {
  if (windowHandle == 0) return 0;
  const std::uintptr_t timer =
      callStartTimer(windowHandle, trimTimerName, trimPeriod(requestedPeriod, periodGiven), onTrimTimerTick);
  return timer != 0 ? 1 : 0;
}

void onTrimTimer() {
  trimWorkingSet();
}

void trimWorkingSet() {
  callReleaseWorkingSet();
}

#else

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

#endif

}  // namespace taliro::lifecycle
