#include "taliro/output/output_target.h"

#include <sys/stat.h>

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

}  // namespace taliro::tools
