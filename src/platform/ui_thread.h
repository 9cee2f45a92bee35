#pragma once
// The toolkit runs on one thread. Work from any other thread is handed to it and waited for.
#include <functional>

namespace taliro::platform {

// Called once on the thread that will run the event loop, before any other thread starts.
void initUiThread();
bool isUiThread();

// Runs work on the UI thread and returns when it has finished; runs it at once on the UI thread itself.
// What the work throws is thrown here, on the calling thread; the UI thread goes on.
void runOnUiThread(const std::function<void()>& work);

// True while some other thread is blocked in runOnUiThread: it touches nothing until the UI thread runs
// its work.
bool anotherThreadWaitsForUi();

// Runs the event loop until no window is shown or stopEventLoop is called.
void runEventLoop();
// Waits for and handles events until done() is true (nested loops: modal windows, boxes).
void runEventLoopUntil(const std::function<bool()>& done);
// The same with a time limit; false when it passed before done() became true.
bool runEventLoopUntil(const std::function<bool()>& done, double timeoutSeconds);

}  // namespace taliro::platform

namespace taliro::platform {

// Queues work to run on the UI thread after the current event has been handled; returns at once.
void postToUiThread(std::function<void()> work);

}  // namespace taliro::platform
