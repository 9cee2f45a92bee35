#include "platform/ui_thread.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui_hand_over.h"

namespace taliro::platform {
namespace {

std::thread::id uiThreadId;
std::atomic<int> threadsWaitingForUi{0};

struct HandedOverWork {
  const std::function<void()>* work;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr failure;  // what the work threw
};

// What the work throws goes back to the thread waiting for it, which would otherwise wait forever. The
// exception is handed over whole: this thread keeps no reference to it once the waiter may run.
void runHandedOverWork(void* data) {
  auto* handover = static_cast<HandedOverWork*>(data);
  std::exception_ptr failure;
  try {
    (*handover->work)();
  } catch (...) {
    failure = std::current_exception();
  }
  const std::lock_guard lock(handover->mutex);
  handover->failure = std::move(failure);
  handover->done = true;
  // Under the lock: once it is free, the waiter may return and take the hand-over with it.
  handover->finished.notify_one();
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
  // Takes over the copy postToUiThread allocated, so it is freed after the call.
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
  HandedOverWork handover{.work = &work};
  // Never wait while holding the toolkit lock: the UI thread needs it to run the work.
  const WaitingForUi waiting;
  handToUiThread(runHandedOverWork, &handover);
  std::unique_lock lock(handover.mutex);
  handover.finished.wait(lock, [&] { return handover.done; });
  if (handover.failure) std::rethrow_exception(handover.failure);
}

bool anotherThreadWaitsForUi() {
  return threadsWaitingForUi.load() > 0;
}

void postToUiThread(std::function<void()> work) {
  handToUiThread(runPostedWork, new std::function<void()>(std::move(work)));
}

}  // namespace taliro::platform
