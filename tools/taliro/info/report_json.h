#pragma once
// The report of `taliro info --json`: one object with the same facts, under the field names that
// `taliro info --help` documents.
#include <string>

#include "taliro/info/recording_report.h"

namespace taliro::tools {

std::string reportJson(const InfoReport& report);

}  // namespace taliro::tools
