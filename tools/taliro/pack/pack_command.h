#pragma once
// The command line of `taliro pack`.
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/command.h"
#include "taliro/pack/pack.h"

namespace taliro::tools {

Result<PackOptions> parsePackArguments(const std::vector<std::string>& arguments);

int runPack(const std::vector<std::string>& arguments, const CommandContext& context);

extern const Command packCommand;

}  // namespace taliro::tools
