/*
 * Sets the main window's outer width and height in two separate writes.
 */
#include "playback/window_presets.h"

#include "ui/main_window.h"

namespace taliro::playback {

void applyWindowPreset(int width, int height) {
  ui::mainWindow().setWidth(width);
  ui::mainWindow().setHeight(height);
}

}  // namespace taliro::playback
