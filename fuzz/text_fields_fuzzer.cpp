// Header fields, tile lists and pointer entries: a GBK text cut at "|" and its fields read as numbers.
//
// Fields are views that tile the text in order, each followed by one separator but for the last; no
// field holds a separator outside a two-byte character. Numbers are checked against the C library's strtod on
// texts it reads the same way, and against the same text written with full-width forms.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/number_reading.h"
#include "core/text_splitting.h"
#include "fuzz_support.h"

namespace {

using namespace taliro;

void checkFields(std::string_view text) {
  const auto fields = core::splitText(text);
  std::size_t at = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    fuzz::require(field.data() == text.data() + at, "fields follow each other");
    at += field.size();
    if (at == text.size()) {
      fuzz::require(i + 1 == fields.size(), "only the last field reaches the end");
      break;
    }
    fuzz::require(text[at] == '|', "a separator follows each field");
    ++at;
  }
  fuzz::require(at == text.size(), "the fields and their separators cover the text");
  // No separator hides inside a field outside a two-byte character.
  for (std::string_view field : fields) {
    fuzz::require(core::findTextSeparator(field) == std::string_view::npos, "no separator inside a field");
  }
}

// Texts made of these characters read the same in strtod once d and D are written as e; the rest of
// what strtod knows (hex, inf, nan) is left out.
bool strtodReadsAlike(std::string_view text) {
  for (char c : text) {
    if (std::string_view("0123456789+-.eEdD \t\n\v\f\r").find(c) == std::string_view::npos) return false;
  }
  return true;
}

void checkNumber(std::string_view text) {
  const double value = core::readDouble(text);
  (void)core::readNumber(text);
  if (strtodReadsAlike(text)) {
    std::string c(text);
    for (char& ch : c) {
      if (ch == 'd' || ch == 'D') ch = 'e';
    }
    const double expected = std::strtod(c.c_str(), nullptr);
    // Below the normal range the two may part (0 against a subnormal); every such value truncates to 0.
    const bool tiny = std::fabs(value) < 1e-300 && std::fabs(expected) < 1e-300;
    fuzz::require(value == expected || tiny, "reads like strtod");
  }
  // The same characters in their full-width forms read the same.
  std::string wide;
  bool mappable = true;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x21 && byte <= 0x7E) {
      wide += '\xA3';
      wide += static_cast<char>(byte + 0x80);
    } else if (byte == ' ') {
      wide += "\xA1\xA1";
    } else {
      mappable = false;
      break;
    }
  }
  if (mappable) fuzz::require(core::readDouble(wide) == value, "full-width forms read as ASCII");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::textOf(data, size);
  checkFields(text);
  checkNumber(text);
  for (std::string_view field : core::splitText(text)) checkNumber(field);
  return 0;
}
