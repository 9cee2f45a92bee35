/*
 * Turns UTF-8 bytes into Unicode characters, checking each sequence strictly. The lead byte gives
 * the expected length, each following byte adds six bits, and the finished value is then tested
 * for overlong, surrogate and out-of-range forms.
 */
#include "graphics/text_utf8.h"

#include <cstdint>

namespace taliro::graphics {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

struct Lead {
  int length;        // bytes in the sequence, 0 when the byte cannot start one
  char32_t bits;     // the payload of the lead byte
  char32_t minimum;  // the smallest character of that length (anything below is an overlong form)
};

Lead leadOf(std::uint8_t byte) {
  if (byte < 0x80) return {1, byte, 0};
  if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
  return {0, 0, 0};
}

bool isContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string characters;
  characters.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    const Lead lead = leadOf(static_cast<std::uint8_t>(utf8[at]));
    const std::size_t left = utf8.size() - at;
    // Also keeps the loop below inside the text, since it reads no further than the lead's length.
    if (lead.length == 0 || left < static_cast<std::size_t>(lead.length)) {
      characters.push_back(replacementCharacter);
      ++at;
      continue;
    }
    // For E5 AE 8B the value goes from 5 to 0x16E and then to 0x5B8B.
    char32_t character = lead.bits;
    int taken = 1;
    while (taken < lead.length && isContinuation(static_cast<std::uint8_t>(utf8[at + taken]))) {
      character = (character << 6) | (static_cast<std::uint8_t>(utf8[at + taken]) & 0x3Fu);
      ++taken;
    }
    const bool valid = taken == lead.length && character >= lead.minimum && character <= 0x10FFFF &&
                       (character < 0xD800 || character > 0xDFFF);
    characters.push_back(valid ? character : replacementCharacter);
    // A malformed sequence advances by one byte, not by its length, so E5 41 42 gives U+FFFD and
    // then still yields A and B.
    at += valid ? static_cast<std::size_t>(lead.length) : 1;
  }
  return characters;
}

}  // namespace taliro::graphics
