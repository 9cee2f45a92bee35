#pragma once
namespace taliro::lifecycle {

// Registers the operation each bound handler number runs.
void installHandlerTable();

}  // namespace taliro::lifecycle
