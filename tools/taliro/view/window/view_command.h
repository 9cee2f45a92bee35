#pragma once
// `taliro view FILE`: opens a recording in the viewer's window. The file is read, never run.
#include <string>
#include <vector>

#include "taliro/cli/command.h"

namespace taliro::tools::view {

// The exit status: 0 after the window is closed, 1 for a wrong or missing password, 2 for bad usage or a
// file that holds no recording.
int runView(const std::vector<std::string>& arguments, const CommandContext& context);

}  // namespace taliro::tools::view

namespace taliro::tools {

extern const Command viewCommand;

}  // namespace taliro::tools
