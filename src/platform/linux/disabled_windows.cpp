#include "platform/linux/disabled_windows.h"

#include <FL/Fl.H>

#include <algorithm>
#include <vector>

namespace taliro::platform {
namespace {

std::vector<const Fl_Window*> disabledWindows;

bool isDisabled(const Fl_Window* window) {
  return std::find(disabledWindows.begin(), disabledWindows.end(), window) != disabledWindows.end();
}

bool isInput(int event) {
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_CLOSE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
      return true;
    default:
      return false;
  }
}

void raiseEnabledWindows() {
  std::vector<Fl_Window*> enabled;
  for (Fl_Window* window = Fl::first_window(); window != nullptr; window = Fl::next_window(window)) {
    if (!isDisabled(window)) enabled.push_back(window);
  }
  // Raised bottom first, so they keep their order among themselves.
  for (auto window = enabled.rbegin(); window != enabled.rend(); ++window) (*window)->show();
}

// Runs before the toolkit hands an event to any widget. Focus is refused as well: otherwise the toolkit
// would move the keyboard focus out of the modal window into the disabled one.
int dispatchRespectingDisabledWindows(int event, Fl_Window* window) {
  const Fl_Window* target = window != nullptr ? window->top_window() : nullptr;
  if (target != nullptr && isDisabled(target)) {
    if (event == FL_PUSH || event == FL_FOCUS) raiseEnabledWindows();
    if (isInput(event) || event == FL_FOCUS) return 0;
  }
  return Fl::handle_(event, window);
}

}  // namespace

void setWindowEnabled(Fl_Window& window, bool enabled) {
  Fl::event_dispatch(dispatchRespectingDisabledWindows);
  std::erase(disabledWindows, &window);
  if (!enabled) disabledWindows.push_back(&window);
}

bool windowEnabled(const Fl_Window& window) {
  return !isDisabled(&window);
}

}  // namespace taliro::platform
