#pragma once
// The viewing-password gate: the password window, loaded modally for the loader, and the one comparison.
#include "runtime/text.h"

namespace taliro::recording {

// On the loader thread. Returns true when the typed password matches; otherwise tells the user and ends
// the program with status 0 (false is returned only when the end was already under way).
bool passwordGate(runtime::ByteView password);

// Click of "观看": takes the typed text and asks the window to close once this handler has returned.
void onWatchClicked();

}  // namespace taliro::recording
