#pragma once
// The report of `taliro info` for a reader: one fact a line, the problems with their byte offsets, and
// a last line that says how it plays.
#include <string>

#include "taliro/info/recording_report.h"

namespace taliro::tools {

std::string reportText(const InfoReport& report);

// text with its control characters shown as escapes, so that a recording's texts cannot drive the
// terminal they are printed on.
std::string printable(std::string_view text);

}  // namespace taliro::tools
