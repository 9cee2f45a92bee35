#pragma once
// `taliro info FILE [--json] [--check-tiles]`: what a file is, whether its player part is genuine, its
// header, what its frames hold and what the player will do at each problem. The exit status says how it
// plays: 0 cleanly, 1 with problems, 2 not at all (or bad usage).
#include "taliro/cli/command.h"

namespace taliro::tools {

extern const Command infoCommand;

}  // namespace taliro::tools
