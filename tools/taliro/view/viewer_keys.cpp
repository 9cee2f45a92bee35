/*
 * Looks a key press up in a constant table and returns the action of the first matching row.
 * Character rows and the other keys follow different matching rules, so a new key needs only a row
 * as long as one of these two rules fits it.
 */
#include "taliro/view/viewer_keys.h"

#include <array>

namespace taliro::tools::view {
namespace {

// Arrow keys are told apart by Shift and Ctrl; a character key matches whatever Shift does (it already
// decided the character) but never with Ctrl.
struct KeyRow {
  Key key;
  // 0 in rows for keys that type nothing, where it is not compared.
  char character;
  // Neither modifier is read from a character row; those rows hold false in both.
  bool shift;
  bool ctrl;
  ViewerAction action;
};

// The size must equal the number of rows. Were it larger, the spare rows would be zero-filled,
// which reads as Key::character with character 0 and togglePlaying, and a default KeyPress would
// match them. Letters need a row for each case because characters are compared exactly.
constexpr std::array<KeyRow, 26> keyTable{{
    {Key::character, ' ', false, false, ViewerAction::togglePlaying},
    {Key::left, 0, false, false, ViewerAction::previousFrame},
    {Key::right, 0, false, false, ViewerAction::nextFrame},
    {Key::left, 0, true, false, ViewerAction::tenFramesBack},
    {Key::right, 0, true, false, ViewerAction::tenFramesOn},
    {Key::left, 0, false, true, ViewerAction::tenSecondsBack},
    {Key::right, 0, false, true, ViewerAction::tenSecondsOn},
    {Key::home, 0, false, false, ViewerAction::firstFrame},
    {Key::end, 0, false, false, ViewerAction::lastFrame},
    {Key::character, '-', false, false, ViewerAction::slower},
    {Key::character, '[', false, false, ViewerAction::slower},
    {Key::character, '+', false, false, ViewerAction::faster},
    {Key::character, '=', false, false, ViewerAction::faster},
    {Key::character, ']', false, false, ViewerAction::faster},
    {Key::character, 'i', false, false, ViewerAction::toggleIdleSkipping},
    {Key::character, 'I', false, false, ViewerAction::toggleIdleSkipping},
    {Key::character, 's', false, false, ViewerAction::saveFrame},
    {Key::character, 'S', false, false, ViewerAction::saveFrame},
    {Key::character, '1', false, false, ViewerAction::toggleActualSize},
    {Key::character, 'f', false, false, ViewerAction::toggleFullScreen},
    {Key::character, 'F', false, false, ViewerAction::toggleFullScreen},
    {Key::escape, 0, false, false, ViewerAction::leave},
    {Key::home, 0, false, true, ViewerAction::firstFrame},
    {Key::end, 0, false, true, ViewerAction::lastFrame},
    {Key::home, 0, true, false, ViewerAction::firstFrame},
    {Key::end, 0, true, false, ViewerAction::lastFrame},
}};

bool matches(const KeyRow& row, const KeyPress& press) {
  if (row.key != press.key) return false;
  if (row.key == Key::character) return row.character == press.character && !press.ctrl;
  // Both modifiers must agree, so Left with Shift and Ctrl together matches no row, although each
  // alone does.
  return row.shift == press.shift && row.ctrl == press.ctrl;
}

}  // namespace

std::optional<ViewerAction> actionFor(const KeyPress& press) {
  for (const KeyRow& row : keyTable) {
    if (matches(row, press)) return row.action;
  }
  return std::nullopt;
}

}  // namespace taliro::tools::view
