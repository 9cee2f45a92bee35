#pragma once
// What the mouse does on the picture. The pointer position and modifier keys do not matter.
namespace taliro::playback {

// Left press anywhere on the panel: play or pause.
void onPanelLeftDown();
// The second press of a double-click (the first arrived as a left press): a screenshot.
void onPanelDoubleClick();
// Right-button release on the panel: the sub-items of "菜单" as a pop-up menu.
void onPanelRightUp();

}  // namespace taliro::playback
