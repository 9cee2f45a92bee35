#pragma once
// The bare players installed with this taliro: a recording made here starts with one of them, and a
// player part that is byte for byte one of them is genuine.
#include <optional>
#include <string>

namespace taliro::tools {

enum class PlayerBuild { linux, windows };

// taliro-player beside the running taliro; taliro-player.exe beside it or in ../share/taliro. nullopt when
// that build is not installed. toolFolder stands for the running taliro's folder.
std::optional<std::string> installedPlayerPath(PlayerBuild build, const std::string& toolFolder);
std::optional<std::string> installedPlayerPath(PlayerBuild build);

// The file name of a build's bare player.
const char* playerFileName(PlayerBuild build);

}  // namespace taliro::tools
