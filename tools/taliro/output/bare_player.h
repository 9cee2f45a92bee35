#pragma once
// The bare player every recording file begins with.
#include <optional>
#include <string>

#include "platform/result.h"

namespace taliro::tools {

// taliro-player in the directory of the running executable.
std::string defaultPlayerPath();

// The bare part of a player file (the default one when no path is given): a player that already
// carries a recording gives only its front.
Result<std::string> readBarePlayer(const std::optional<std::string>& path);

}  // namespace taliro::tools
