#include "platform/ui_thread.h"

#include <FL/Fl.H>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ui_hand_over.h"

namespace taliro::platform {

void prepareUiHandOver() {
  Fl::lock();  // switches the toolkit into its multi-threaded mode; the UI thread holds the lock
}

void handToUiThread(void (*run)(void*), void* data) {
  // On the UI thread a zero timeout runs after the current event, without the bounded awake queue.
  if (isUiThread()) {
    Fl::add_timeout(0.0, run, data);
    return;
  }
  // The toolkit's awake queue is bounded; when it is full, wait for the UI thread to drain it.
  while (Fl::awake(run, data) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void runEventLoop() {
  while (Fl::first_window() != nullptr) {
    Fl::wait(1e20);
  }
}

void runEventLoopUntil(const std::function<bool()>& done) {
  while (!done()) {
    Fl::wait(1e20);
  }
}

bool runEventLoopUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!done()) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    Fl::wait(std::min(left, 0.02));
  }
  return true;
}

}  // namespace taliro::platform
