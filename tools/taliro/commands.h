#pragma once
// The `taliro` command line: one table of commands, each in a folder of its own, kept apart from main
// so tests can run a whole command in process.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "taliro/cli/command.h"

namespace taliro::tools {

std::span<const Command> commands();

// arguments without the program name. errIsTerminal turns the progress line on.
int runTaliro(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool errIsTerminal = false);

std::string taliroHelp();

}  // namespace taliro::tools
