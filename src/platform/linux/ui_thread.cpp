#include "platform/ui_thread.h"

#include <FL/Fl.H>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace taliro::platform {
namespace {

std::thread::id uiThreadId;
std::atomic<int> threadsWaitingForUi{0};

struct HandedOverWork {
  const std::function<void()>* work;
  std::promise<void> finished;
};

// The toolkit's awake queue is bounded; when it is full, wait for the UI thread to drain it.
void handToUiThread(Fl_Awake_Handler handler, void* data) {
  while (Fl::awake(handler, data) != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void runHandedOverWork(void* data) {
  auto* handover = static_cast<HandedOverWork*>(data);
  (*handover->work)();
  handover->finished.set_value();
}

}  // namespace

void initUiThread() {
  uiThreadId = std::this_thread::get_id();
  Fl::lock();  // switches the toolkit into its multi-threaded mode; the UI thread holds the lock
}

bool isUiThread() {
  return std::this_thread::get_id() == uiThreadId;
}

void runOnUiThread(const std::function<void()>& work) {
  if (isUiThread()) {
    work();
    return;
  }
  HandedOverWork handover{&work, {}};
  std::future<void> finished = handover.finished.get_future();
  // Never wait while holding the toolkit lock: the UI thread needs it to run the work.
  ++threadsWaitingForUi;
  handToUiThread(runHandedOverWork, &handover);
  finished.wait();
  --threadsWaitingForUi;
}

bool anotherThreadWaitsForUi() {
  return threadsWaitingForUi.load() > 0;
}

namespace {

void runPostedWork(void* data) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
  (*work)();
}

}  // namespace

void postToUiThread(std::function<void()> work) {
  auto* posted = new std::function<void()>(std::move(work));
  // On the UI thread a zero timeout runs after the current event, without the bounded awake queue.
  if (isUiThread()) {
    Fl::add_timeout(0.0, runPostedWork, posted);
  } else {
    handToUiThread(runPostedWork, posted);
  }
}

void runEventLoop() {
  while (Fl::first_window() != nullptr) {
    Fl::wait(1e20);
  }
}

void runEventLoopUntil(const std::function<bool()>& done) {
  while (!done()) {
    Fl::wait(1e20);
  }
}

}  // namespace taliro::platform

namespace taliro::platform {

bool runEventLoopUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!done()) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    Fl::wait(std::min(left, 0.02));
  }
  return true;
}

}  // namespace taliro::platform
