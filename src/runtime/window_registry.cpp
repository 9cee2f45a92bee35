/*
 * Owns the loaded windows and runs their life from loading to closing, with modal waiting on top.
 * A window is identified by the address of its definition, so a copy of a definition counts as a
 * different window. The window list and the list of waiting threads have no lock; other threads
 * reach them by running work on the UI thread. Handlers run in the middle of loading and closing
 * and may change the list, which is why windows are looked up again after events.
 */
#include "runtime/window_registry.h"

#include <algorithm>
#include <future>
#include <memory>
#include <vector>

#include "platform/toolkit.h"
#include "platform/ui_thread.h"

namespace taliro::runtime {
namespace {

platform::PeerFactory* peerFactory = nullptr;  // the toolkit's when none is given
std::vector<std::unique_ptr<Window>> loadedWindows;

// The promise lives on the stack of the waiting thread, which stays blocked until it is fulfilled;
// an entry must be removed once its promise is set, as a second set_value would throw.
struct CloseWaiter {
  const WindowDef* def;
  std::promise<void>* closed;
};
std::vector<CloseWaiter> closeWaiters;  // threads waiting for a modal window to go

void releaseCloseWaiters(const WindowDef& def) {
  for (auto waiter = closeWaiters.begin(); waiter != closeWaiters.end();) {
    if (waiter->def == &def) {
      waiter->closed->set_value();
      waiter = closeWaiters.erase(waiter);
    } else {
      ++waiter;
    }
  }
}

Window& createAndRaiseLoadEvents(const WindowDef& def) {
  if (peerFactory == nullptr && !platform::openDisplay())
    raiseFatalMessage(fatal_message::startWindowNotLoaded);
  loadedWindows.push_back(std::make_unique<Window>(
      def, peerFactory != nullptr ? *peerFactory : platform::toolkitPeers(), closeWindow));
  Window* window = loadedWindows.back().get();
  for (EventKind event : {EventKind::creationFinished, EventKind::positionChanged, EventKind::sizeChanged}) {
    // A handler of the previous event may have closed the window, and raising on it would then use
    // a destroyed object.
    if (findWindow(def) != window) break;
    window->raiseWindowEvent(event);
  }
  if (findWindow(def) == window) window->show();
  return *window;
}

// Which windows were enabled before a modal window disabled them.
using EnabledStates = std::vector<std::pair<const WindowDef*, bool>>;

// States are kept by definition rather than by window pointer, so restoreWindows can skip a window
// that was closed in the meantime.
EnabledStates disableOtherWindows(const WindowDef& modal) {
  EnabledStates before;
  for (const auto& window : loadedWindows) {
    if (&window->definition() == &modal) continue;
    before.emplace_back(&window->definition(), window->enabled());
    window->setEnabled(false);
  }
  return before;
}

void restoreWindows(const EnabledStates& before) {
  for (const auto& [def, enabled] : before) {
    if (Window* window = findWindow(*def)) window->setEnabled(enabled);
  }
}

}  // namespace

void setPeerFactory(platform::PeerFactory& peers) {
  peerFactory = &peers;
}

Window& loadWindow(const WindowDef& def) {
  if (findWindow(def) != nullptr) return *findWindow(def);
  return createAndRaiseLoadEvents(def);
}

void loadWindowModal(const WindowDef& def) {
  EnabledStates before;
  if (platform::isUiThread()) {
    before = disableOtherWindows(def);
    loadWindow(def);
    // Events keep being handled inside this call, so the window can be used while the caller
    // waits.
    platform::runEventLoopUntil([&] { return findWindow(def) == nullptr; });
  } else {
    // The UI thread runs the window; this thread waits until it is gone.
    std::promise<void> closed;
    platform::runOnUiThread([&] {
      before = disableOtherWindows(def);
      // Registered before loading, because a load handler may already close the window;
      // registering later would miss that and wait for ever.
      closeWaiters.push_back({&def, &closed});
      loadWindow(def);
    });
    closed.get_future().wait();
  }
  platform::runOnUiThread([&] { restoreWindows(before); });
}

Window* findWindow(const WindowDef& def) {
  for (const auto& window : loadedWindows) {
    if (&window->definition() == &def) return window.get();
  }
  return nullptr;
}

Window& loadedWindow(const WindowDef& def) {
  if (Window* window = findWindow(def)) return *window;
  raiseFatalMessage(fatal_message::unitWindowNotLoaded);
}

void closeWindow(const WindowDef& def) {
  Window* window = findWindow(def);
  if (window == nullptr) return;
  window->raiseWindowEvent(EventKind::aboutToBeDestroyed);
  // Searched afresh because the handlers just run may have closed this window or moved the list's
  // elements by loading others.
  const auto position = std::find_if(loadedWindows.begin(), loadedWindows.end(),
                                     [&](const auto& candidate) { return &candidate->definition() == &def; });
  if (position == loadedWindows.end()) return;
  // Taken out of the list before it is destroyed, so findWindow no longer returns it while its
  // destructor runs.
  std::unique_ptr<Window> closing = std::move(*position);
  loadedWindows.erase(position);
  closing.reset();
  releaseCloseWaiters(def);
}

void requestClose(const WindowDef& def) {
  // The lambda refers to the definition itself, which must still exist when the posted call runs.
  platform::postToUiThread([&def] { closeWindow(def); });
}

void releaseAllWindows() {
  loadedWindows.clear();
  // Threads waiting for a modal window must not wait for ever once the windows are gone.
  for (const CloseWaiter& waiter : closeWaiters) waiter.closed->set_value();
  closeWaiters.clear();
}

}  // namespace taliro::runtime
