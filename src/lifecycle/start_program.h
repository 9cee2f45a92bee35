#pragma once
namespace taliro::lifecycle {

// The player's entry operation: prepares the recording model and the end handler, loads the main window
// and runs the message loop until the last window is gone. Returns 0.
int startProgram();

// Process entry: sets up the toolkit and the fatal report, runs startProgram and ends the program with its
// result. Does not return.
[[noreturn]] int runPlayer();

}  // namespace taliro::lifecycle
