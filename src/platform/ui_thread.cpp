#include "platform/ui_thread.h"

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "platform/ui_hand_over.h"

namespace taliro::platform {
namespace {

std::thread::id uiThreadId;
std::atomic<int> threadsWaitingForUi{0};

struct HandedOverWork {
  const std::function<void()>* work;
  std::promise<void> finished;
};

// What the work throws goes back to the thread waiting for it, which would otherwise wait forever.
void runHandedOverWork(void* data) {
  auto* handover = static_cast<HandedOverWork*>(data);
  try {
    (*handover->work)();
    handover->finished.set_value();
  } catch (...) {
    handover->finished.set_exception(std::current_exception());
  }
}

// Counts a thread as waiting for the UI thread for as long as it lives.
class WaitingForUi {
 public:
  WaitingForUi() { ++threadsWaitingForUi; }
  ~WaitingForUi() { --threadsWaitingForUi; }
  WaitingForUi(const WaitingForUi&) = delete;
  WaitingForUi& operator=(const WaitingForUi&) = delete;
};

void runPostedWork(void* data) {
  std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
  (*work)();
}

}  // namespace

void initUiThread() {
  uiThreadId = std::this_thread::get_id();
  prepareUiHandOver();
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
  const WaitingForUi waiting;
  handToUiThread(runHandedOverWork, &handover);
  finished.get();
}

bool anotherThreadWaitsForUi() {
  return threadsWaitingForUi.load() > 0;
}

void postToUiThread(std::function<void()> work) {
  handToUiThread(runPostedWork, new std::function<void()>(std::move(work)));
}

}  // namespace taliro::platform
