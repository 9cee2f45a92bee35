/*
 * Cuts a text into fields by walking it character by character, one or two bytes at a time. The
 * splitter searches the unread rest, keeps what lies before the hit and drops both, so its fields
 * are views into the caller's bytes.
 */
#include "core/text_splitting.h"

namespace taliro::core {
namespace {

constexpr bool startsDoubleByteCharacter(char byte) {
  return static_cast<unsigned char>(byte) >= 0x80;
}

}  // namespace

std::size_t findTextSeparator(std::string_view text, char separator) {
  std::size_t at = 0;
  while (at < text.size()) {
    // A separator of 0x80 or above matches nothing, so the whole text becomes one field.
    if (text[at] == separator && !startsDoubleByteCharacter(separator)) return at;
    const bool wide = startsDoubleByteCharacter(text[at]) && text.size() - at >= 2;
    // A lone lead byte at the end advances by one, keeping at within the text.
    at += wide ? 2 : 1;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> splitText(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  // Every field starts right behind a one-byte separator, so each scan starts on a character boundary.
  std::string_view rest = text;
  for (std::size_t at = findTextSeparator(rest, separator); at != std::string_view::npos;
       at = findTextSeparator(rest, separator)) {
    fields.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  if (!rest.empty()) {
    fields.push_back(rest);
  }
  return fields;
}

}  // namespace taliro::core
