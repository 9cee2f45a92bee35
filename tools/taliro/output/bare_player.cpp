/*
 * Finds the player executables that belong to the running tool and loads one without any recording
 * behind it. Paths are worked out from the folder of the tool's own executable. readBarePlayer
 * picks a path, reads the file and uses locateRecording both to recognise the build and to find
 * where the player ends.
 */
#include "taliro/output/bare_player.h"

#include <filesystem>
#include <vector>

#include "core/recording_file.h"
#include "taliro/output/capped_file.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

constexpr CappedFileKind playerFile{"the player", "the player file is too large", std::uintmax_t{1} << 30};

// Returns an empty path when the link cannot be read; installedPlayerPath then gives nullopt, and
// defaultPlayerPath a bare file name.
fs::path runningToolFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

}  // namespace

const char* playerFileName(PlayerBuild build) {
  return build == PlayerBuild::linux ? "taliro-player" : "taliro-player.exe";
}

std::string defaultPlayerPath() {
  return (runningToolFolder() / playerFileName(PlayerBuild::linux)).string();
}

std::optional<std::string> installedPlayerPath(PlayerBuild build) {
  const fs::path folder = runningToolFolder();
  if (folder.empty()) return std::nullopt;
  return installedPlayerPath(build, folder.string());
}

std::optional<std::string> installedPlayerPath(PlayerBuild build, const std::string& toolFolder) {
  const fs::path folder = toolFolder;
  // The first match wins. For a tool in /opt/bin the Windows player is looked for in /opt/bin,
  // then in /opt/share/taliro.
  std::vector<fs::path> places{folder / playerFileName(build)};
  if (build == PlayerBuild::windows) {
    places.push_back(folder.parent_path() / "share" / "taliro" / playerFileName(build));
  }
  for (const fs::path& place : places) {
    std::error_code error;
    // The overload with an error code does not throw, so a place that cannot be examined counts as
    // absent.
    if (fs::is_regular_file(place, error)) return place.string();
  }
  return std::nullopt;
}

const char* playerBuildName(PlayerBuild build) {
  return build == PlayerBuild::linux ? "linux" : "windows";
}

std::optional<PlayerBuild> playerBuildNamed(std::string_view name) {
  for (PlayerBuild build : {PlayerBuild::linux, PlayerBuild::windows}) {
    if (name == playerBuildName(build)) return build;
  }
  return std::nullopt;
}

Result<std::string> readBarePlayer(const std::optional<std::string>& given,
                                   std::optional<PlayerBuild> target) {
  std::optional<std::string> path = given;
  // A given path wins over the target. defaultPlayerPath always returns a path, so an empty one
  // below means that target is set and may be dereferenced.
  if (!path) path = target ? installedPlayerPath(*target) : defaultPlayerPath();
  if (!path) {
    return makeError(std::string("--target ") + playerBuildName(*target) + ": no " + playerFileName(*target) +
                     " beside taliro; give the player with --player PATH");
  }
  Result<std::string> read = readCappedFile(*path, playerFile);
  if (!read) return read.error();
  std::string image = std::move(read.value());
  const core::RecordingStart start = core::locateRecording(image);
  if (start.placement == core::RecordingPlacement::dataOnly) {
    return makeError(*path + ": the player is not an ELF or PE executable");
  }
  const PlayerBuild build =
      start.placement == core::RecordingPlacement::behindPePlayer ? PlayerBuild::windows : PlayerBuild::linux;
  if (target && build != *target) {
    return makeError(*path + ": not a player for --target " + playerBuildName(*target));
  }
  // Cuts off whatever follows the player, so a file that already carries a recording serves as a
  // bare player too.
  image.resize(start.offset);
  return image;
}

}  // namespace taliro::tools
