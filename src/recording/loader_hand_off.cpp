#include "recording/loader_hand_off.h"

#include <atomic>

#include "platform/ui_thread.h"
#include "runtime/window_registry.h"
#include "ui/main_window.h"

namespace taliro::recording {
namespace {

std::atomic<bool> dropping{false};

}  // namespace

bool handOverToUi(const std::function<void()>& work) {
  bool ran = false;
  platform::runOnUiThread([&] {
    // Once the main window is closed the program is ending: what the loader brings is of no use then, and
    // touching the window would be a fault.
    if (dropping.load() || runtime::findWindow(ui::mainWindowDef) == nullptr) return;
    work();
    ran = true;
  });
  return ran;
}

void dropLaterHandOvers() {
  dropping.store(true);
}

}  // namespace taliro::recording
