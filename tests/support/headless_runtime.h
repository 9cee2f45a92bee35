#pragma once
// The one reset of the form runtime's process-wide state for a test without a display: this thread is the
// UI thread, windows get stand-in peers, no window is loaded, bound events go to the given dispatcher and
// fatal failures become exceptions. The recorded stand-in windows are forgotten.
#include "platform/ui_thread.h"
#include "runtime/handler_dispatch.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
#include "support/fatal_capture.h"

namespace taliro::test {

inline void resetHeadlessRuntime(runtime::HandlerDispatcher dispatcher = nullptr) {
  static const bool prepared = [] {
    platform::initUiThread();
    return true;
  }();
  (void)prepared;
  runtime::releaseAllWindows();
  fakePeers().forget();
  runtime::setPeerFactory(fakePeers());
  runtime::setHandlerDispatcher(dispatcher);
  captureFatalFailures();
}

}  // namespace taliro::test
