#pragma once
// A new header section from an old one with some fields replaced: each replaced field's bytes are cut
// out and the new bytes put in their place, so every other byte of the section (the other fields, the
// separators, fields after the seventh, anything behind a zero byte) stays as it was.
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace taliro::tools {

struct FieldChange {
  int field = 0;      // 1 to 7
  std::string bytes;  // the new field as the recording holds it: GBK text, a number, or "<no>"
};

// An error when the section does not hold all seven fields, or when the result would not read back as
// the same fields with the changes made.
Result<std::string> editHeaderSection(std::string_view headerSection,
                                      const std::vector<FieldChange>& changes);

}  // namespace taliro::tools
