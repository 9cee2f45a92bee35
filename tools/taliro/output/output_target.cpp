#include "taliro/output/output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/input_file.h"

namespace taliro::tools {
namespace {

// What the path names, following links; nullopt when it names nothing that can be looked at, which the
// creation of the output then reports in its own words.
std::optional<mode_t> existingKind(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return status.st_mode;
}

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// New files can be made in folder; errors name the output path.
std::optional<Error> checkWritableFolder(const std::string& path, const std::string& folder) {
  const std::optional<mode_t> mode = existingKind(folder);
  if (!mode) return makeError(path + ": the folder " + folder + " does not exist");
  if (!S_ISDIR(*mode)) return makeError(path + ": " + folder + " is not a folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return makeError(path + ": cannot write in the folder " + folder + " (" + std::strerror(errno) + ")");
  }
  return std::nullopt;
}

}  // namespace

std::optional<Error> checkOutputFile(const std::string& path) {
  const std::optional<mode_t> mode = existingKind(path);
  if (!mode || S_ISREG(*mode)) return std::nullopt;
  return makeError(path + ": not a regular file (" + platform::fileKindOf(*mode) + "); it is left as it is");
}

std::optional<Error> checkOutputFolder(const std::string& path) {
  const std::optional<mode_t> mode = existingKind(path);
  if (!mode || S_ISDIR(*mode)) return std::nullopt;
  return makeError(path + ": not a folder (" + platform::fileKindOf(*mode) + "); it is left as it is");
}

std::optional<Error> checkOutputFilePlace(const std::string& path, ExistingFile existing) {
  if (auto error = checkOutputFile(path)) return error;
  if (existing == ExistingFile::refuse && existingKind(path)) {
    return makeError(path + ": the file exists; give --force (-y) to replace it");
  }
  return checkWritableFolder(path, folderOf(path));
}

std::optional<Error> checkOutputFolderPlace(const std::string& path) {
  if (auto error = checkOutputFolder(path)) return error;
  // A folder that exists takes the files; one still to be made goes into its parent.
  const std::string trimmed = std::filesystem::path(path).lexically_normal().string();
  const std::string folder =
      existingKind(path) ? path
                         : folderOf(trimmed.ends_with('/') ? trimmed.substr(0, trimmed.size() - 1) : trimmed);
  return checkWritableFolder(path, folder);
}

}  // namespace taliro::tools
