#pragma once
// What the viewer's keys do, as a table: the window turns the toolkit's key events into KeyPress and asks
// the table for the action.
#include <optional>

namespace taliro::tools::view {

enum class ViewerAction {
  togglePlaying,
  previousFrame,
  nextFrame,
  tenFramesBack,
  tenFramesOn,
  tenSecondsBack,
  tenSecondsOn,
  firstFrame,
  lastFrame,
  slower,
  faster,
  toggleIdleSkipping,
  saveFrame,
  toggleActualSize,
  toggleFullScreen,
  leave,  // leaves full screen, or closes the viewer
};

enum class Key { character, left, right, home, end, escape };

struct KeyPress {
  Key key = Key::character;
  char character = 0;  // for Key::character: what the key types
  bool shift = false;
  bool ctrl = false;
};

std::optional<ViewerAction> actionFor(const KeyPress& press);

}  // namespace taliro::tools::view
