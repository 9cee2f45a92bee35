#pragma once
// UTF-8, which the layers above hand to the platform, and UTF-16, which the wide-character API speaks.
#include <string>
#include <string_view>

namespace taliro::platform {

// Malformed UTF-8 becomes U+FFFD; nothing is dropped silently.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace taliro::platform
