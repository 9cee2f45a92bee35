#pragma once
// `taliro recover PARTIAL [-o OUT]`: a recording of every whole frame a killed `taliro record` left.
#include <string>
#include <vector>

#include "taliro/cli/command.h"

namespace taliro::tools {

// Where a take's recording goes without -o: the output the recorder was writing, the name of its
// temporary file without the ".XXXXXX" ending; nullopt for a name that has no such ending.
std::optional<std::string> recordedOutputOf(const std::string& takePath);

int runRecover(const std::vector<std::string>& arguments, const CommandContext& context);

extern const Command recoverCommand;

}  // namespace taliro::tools
