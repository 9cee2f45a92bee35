#pragma once
// SHA-256 of some bytes, through OpenSSL's libcrypto (the one adapter to it).
#include <string>
#include <string_view>

namespace taliro::tools {

// The digest as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace taliro::tools
