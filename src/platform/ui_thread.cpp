/*
 * Carries closures from any thread to the UI thread through handToUiThread, which accepts just a
 * plain function and a pointer. runOnUiThread lends its caller's closure and blocks until it has
 * run; postToUiThread gives a heap copy away and does not wait for it. initUiThread must come
 * first, since it records the id that isUiThread compares.
 */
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

void runHandedOverWork(void* data) {
  auto* handover = static_cast<HandedOverWork*>(data);
  (*handover->work)();
  handover->finished.set_value();
}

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
  // This record lives on the waiting thread's stack; the wait below keeps it there while the work
  // runs.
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

void postToUiThread(std::function<void()> work) {
  handToUiThread(runPostedWork, new std::function<void()>(std::move(work)));
}

}  // namespace taliro::platform
