#pragma once
// Closing the main window hands the recording's web address, if it has one, to the desktop.
namespace taliro::playback {

void onMainWindowDestroyed();

}  // namespace taliro::playback
