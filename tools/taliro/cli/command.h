#pragma once
// One taliro command as the command table holds it, and what every command is given to run: the
// output streams and whether standard error is a terminal (for the progress line). Errors are
// written one way: "taliro CMD: what happened".
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/option_listing.h"

namespace taliro::tools {

struct CommandContext {
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;
};

struct Command {
  std::string_view name;
  std::string_view summary;    // one line for "taliro --help"
  OptionListing (*options)();  // for "taliro NAME --help" and the completion
  int (*run)(const std::vector<std::string>& arguments, const CommandContext& context);
};

// Writes "taliro NAME: what" (and, for bad usage, where to look) and gives the status back.
int reportUsageError(const CommandContext& context, std::string_view name, const Error& error);
int reportError(const CommandContext& context, std::string_view name, const Error& error, int status);

}  // namespace taliro::tools
