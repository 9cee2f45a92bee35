/*
 * Finds a bare player by trying fixed places relative to the folder of the running program and
 * returning the first regular file.
 */
#include "taliro/info/installed_players.h"

#include <filesystem>
#include <vector>

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

fs::path runningToolFolder() {
  std::error_code error;
  // The error_code form reports a failed read as an empty path instead of throwing.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

}  // namespace

const char* playerFileName(PlayerBuild build) {
  return build == PlayerBuild::linux ? "taliro-player" : "taliro-player.exe";
}

std::optional<std::string> installedPlayerPath(PlayerBuild build) {
  const fs::path folder = runningToolFolder();
  // An empty folder would make the search relative to the current directory.
  if (folder.empty()) return std::nullopt;
  return installedPlayerPath(build, folder.string());
}

std::optional<std::string> installedPlayerPath(PlayerBuild build, const std::string& toolFolder) {
  const fs::path folder = toolFolder;
  std::vector<fs::path> places{folder / playerFileName(build)};
  // For example, /usr/bin leads to /usr/share/taliro.
  if (build == PlayerBuild::windows)
    places.push_back(folder.parent_path() / "share" / "taliro" / playerFileName(build));
  for (const fs::path& place : places) {
    std::error_code error;
    if (fs::is_regular_file(place, error)) return place.string();
  }
  return std::nullopt;
}

}  // namespace taliro::tools
