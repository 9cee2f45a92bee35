#pragma once
// Modifier keys held during the event the toolkit is handling now.
#include <FL/Fl.H>

#include "platform/toolkit.h"

namespace taliro::platform {

inline Modifiers currentModifiers() {
  const int state = Fl::event_state();
  return {(state & FL_CTRL) != 0, (state & FL_SHIFT) != 0, (state & FL_ALT) != 0};
}

}  // namespace taliro::platform
