#pragma once
// What each bound handler number runs, as a table indexed by the number. The player installs it; headless
// tests run its entries the same way.
#include <array>

#include "runtime/definitions.h"
#include "runtime/event_arguments.h"
#include "ui/handler_ids.h"

namespace taliro::lifecycle {

using HandlerFunction = void (*)(const runtime::EventArgs& args);

struct HandlerEntry {
  ui::Handler id;
  HandlerFunction run;
};

// Entry i is handler number i; the build checks that none is left out.
extern const std::array<HandlerEntry, ui::handlerCount> handlerTable;

// Runs the entry of a handler number; numbers outside the table run nothing.
void runHandler(runtime::HandlerId handler, const runtime::EventArgs& args);

// Registers the table as the runtime's dispatcher.
void installHandlerTable();

}  // namespace taliro::lifecycle
