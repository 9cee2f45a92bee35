// The trim on Windows: the system's timer on the main window, and the working set handed back, both bound
// late.
#include "lifecycle/working_set_trim.h"

#include "lifecycle/external_commands.h"

namespace taliro::lifecycle {
namespace {

// "内存_优化" (memory optimisation) in GBK: the timer's identifier is this text's address, which no other
// timer of the main window has.
constexpr char trimTimerName[] = "\xC4\xDA\xB4\xE6_\xD3\xC5\xBB\xAF";

void __stdcall onTrimTimerTick(void*, unsigned, std::uintptr_t, unsigned long) {
  onTrimTimer();
}

}  // namespace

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

}  // namespace taliro::lifecycle
