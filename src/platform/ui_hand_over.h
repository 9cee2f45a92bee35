#pragma once
// What each backend gives the UI thread's hand-over (ui_thread.cpp): a way to have its event loop call a
// function.
namespace taliro::platform {

// Once, on the UI thread, from initUiThread.
void prepareUiHandOver();

// Queues run(data) for the UI thread's event loop, waiting while the loop's queue is full; called on the
// UI thread itself, run comes after the current event.
void handToUiThread(void (*run)(void*), void* data);

}  // namespace taliro::platform
