#pragma once
// How the loader thread reaches the UI thread: each piece of work is handed over and waited for, and is
// dropped once the program end has begun, so nothing released is ever touched.
#include <functional>

namespace taliro::recording {

// Runs work on the UI thread; false when it was dropped because the loader is being stopped.
bool handOverToUi(const std::function<void()>& work);

// From now on every hand-off is dropped (the program end has begun).
void dropLaterHandOvers();

}  // namespace taliro::recording
