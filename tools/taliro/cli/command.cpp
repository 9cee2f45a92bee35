/*
 * Writes an error as one line to the command's error stream and hands back the exit status, so a
 * command can return the call's result directly.
 */
#include "taliro/cli/command.h"

#include "taliro/cli/exit_status.h"

namespace taliro::tools {

int reportUsageError(const CommandContext& context, std::string_view name, const Error& error) {
  context.err << "taliro " << name << ": " << error.what << "; try taliro " << name << " --help\n";
  return exitFailure;
}

int reportError(const CommandContext& context, std::string_view name, const Error& error, int status) {
  context.err << "taliro " << name << ": " << error.what << '\n';
  return status;
}

}  // namespace taliro::tools
