#pragma once
// Cutting a GBK text into fields. A byte of 0x80 or above starts a two-byte character whose second byte
// is never taken for a separator, even where it equals one; a lead byte as the very last byte is just a
// byte. Empty inner fields count, an empty last field is dropped and an empty text has no fields.
//
// The text ends at its first zero byte: callers cut it there first (platform::textOf); this function
// treats zero bytes like any other byte.
#include <string_view>
#include <vector>

#include "core/container_format.h"

namespace taliro::core {

std::vector<std::string_view> splitText(std::string_view text, char separator = fieldSeparator);

// Where the first separator character of text begins, or npos; by the same character rule.
std::size_t findTextSeparator(std::string_view text, char separator = fieldSeparator);

}  // namespace taliro::core
