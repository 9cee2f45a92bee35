#pragma once
// Where a command may put what it writes. A file's place names nothing yet, or a regular file, which may be
// replaced; a folder's place names nothing yet, or a folder. Anything else found there (a device, a
// FIFO, a socket, a folder where a file goes, or a link to one of them) is refused and never renamed
// over: renaming would put a regular file in place of /dev/null or a FIFO a reader waits on. An existing
// file is replaced only when the user said so: a command may run with no terminal to ask on.
#include <optional>
#include <string>

#include "platform/result.h"

namespace taliro::tools {

// Errors name the path: "out.mp4: not a regular file (a FIFO)".
std::optional<Error> checkOutputFile(const std::string& path);
std::optional<Error> checkOutputFolder(const std::string& path);

enum class ExistingFile { refuse, replace };

// The same, and the folder the output goes into exists and takes new files, and a file already there is
// refused unless it is to be replaced: what a command looks at before any work, so that a take or an hour
// of encoding is not made for a place that refuses it.
std::optional<Error> checkOutputFilePlace(const std::string& path, ExistingFile existing);
std::optional<Error> checkOutputFolderPlace(const std::string& path);

}  // namespace taliro::tools
