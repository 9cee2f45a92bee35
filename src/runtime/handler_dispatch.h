#pragma once
// Bound events reach the program's handlers through one dispatcher that the program registers. Once a
// fatal report is under way, no handler runs any more: ticks under the error box must not raise another.
#include "runtime/definitions.h"
#include "runtime/event_arguments.h"

namespace taliro::runtime {

using HandlerDispatcher = void (*)(HandlerId handler, const EventArgs& args);

void setHandlerDispatcher(HandlerDispatcher dispatcher);
void dispatchHandler(HandlerId handler, const EventArgs& args);
void stopDispatchingHandlers();

}  // namespace taliro::runtime
