#pragma once
namespace taliro::lifecycle {

// Creation finished of the main window: reads the program's own file, hides the menu bar's only item and
// starts the recording loader.
void onMainWindowCreated();

}  // namespace taliro::lifecycle
