/*
 * Passes events to the one installed dispatcher; with none installed, or after the stop, they are
 * dropped silently.
 */
#include "runtime/handler_dispatch.h"

#include <atomic>

namespace taliro::runtime {
namespace {

HandlerDispatcher installedDispatcher = nullptr;
// Nothing here sets it back to true, so the stop is final.
std::atomic<bool> dispatching{true};

}  // namespace

void setHandlerDispatcher(HandlerDispatcher dispatcher) {
  installedDispatcher = dispatcher;
}

void dispatchHandler(HandlerId handler, const EventArgs& args) {
  if (installedDispatcher != nullptr && dispatching.load()) installedDispatcher(handler, args);
}

void stopDispatchingHandlers() {
  dispatching.store(false);
}

}  // namespace taliro::runtime
