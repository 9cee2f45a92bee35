#pragma once
// The bare players: the one a recording file begins with, and those installed with this taliro, against
// which a player part is genuine when it is byte for byte one of them.
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools {

enum class PlayerBuild { linux, windows };

// The file name of a build's bare player: taliro-player or taliro-player.exe.
const char* playerFileName(PlayerBuild build);

// taliro-player in the directory of the running executable.
std::string defaultPlayerPath();

// Where a build's bare player is installed for the taliro in toolFolder (by default the running one's
// folder): taliro-player beside it; taliro-player.exe beside it or in ../share/taliro. nullopt when that
// build is not installed.
std::optional<std::string> installedPlayerPath(PlayerBuild build);
std::optional<std::string> installedPlayerPath(PlayerBuild build, const std::string& toolFolder);

// "linux" or "windows", as --target names a build; nullopt for any other name.
const char* playerBuildName(PlayerBuild build);
std::optional<PlayerBuild> playerBuildNamed(std::string_view name);

// The bare part of a player file, Linux (ELF) or Windows (PE): a player that already carries a recording
// gives only its front. With a target build the file must be a player of that build, and without a path
// it is that build's installed player; with neither it is taliro-player beside the running taliro.
Result<std::string> readBarePlayer(const std::optional<std::string>& path,
                                   std::optional<PlayerBuild> target = std::nullopt);

}  // namespace taliro::tools
