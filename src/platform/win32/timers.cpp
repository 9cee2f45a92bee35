#include "platform/timers.h"

#include <windows.h>

#include "platform/win32/ui_messages.h"

namespace taliro::platform {

// The system's timer never piles ticks up: WM_TIMER is made only when the queue is empty, at most one at
// a time. The timer's number is its own address, on the UI thread's message window.
void RepeatingTimer::start(int periodMilliseconds) {
  stop();
  if (periodMilliseconds <= 0) return;
  periodSeconds_ = periodMilliseconds / 1000.0;
  SetTimer(uiMessageWindow(), reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(periodMilliseconds),
           [](HWND, UINT, UINT_PTR timer, DWORD) { fire(reinterpret_cast<void*>(timer)); });
}

void RepeatingTimer::stop() {
  if (periodSeconds_ > 0) KillTimer(uiMessageWindow(), reinterpret_cast<UINT_PTR>(this));
  periodSeconds_ = 0;
}

void RepeatingTimer::fire(void* self) {
  static_cast<RepeatingTimer*>(self)->onTick_();
}

}  // namespace taliro::platform
