#pragma once
// The report of `taliro info --json`: one object with the same facts, under the field names that
// `taliro info --help` documents.
#include <string>

#include "taliro/info/recording_report.h"

namespace taliro::tools {

std::string reportJson(const InfoReport& report);
// The object for a file that cannot be read at all (missing, a folder, not readable): its path, what
// happened and the exit status.
std::string unreadFileJson(const std::string& path, const std::string& error, int status);

}  // namespace taliro::tools
