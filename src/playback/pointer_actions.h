#pragma once
// What the mouse does on the picture.
namespace taliro::playback {

// Right-button release on the panel: the sub-items of "菜单" as a pop-up menu.
void onPanelRightUp();

}  // namespace taliro::playback
