#include "platform/default_handler.h"

namespace taliro::platform {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool holdsControlCharacter(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xE4 would be negative and count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> webAddressToOpen(std::string_view utf8Address) {
  if (holdsControlCharacter(utf8Address)) return std::nullopt;
  if (startsWithIgnoringCase(utf8Address, "http://") || startsWithIgnoringCase(utf8Address, "https://"))
    return std::string(utf8Address);
  // Recordings often store a bare host name.
  if (startsWithIgnoringCase(utf8Address, "www.")) return "http://" + std::string(utf8Address);
  return std::nullopt;
}

}  // namespace taliro::platform
