#include "core/number_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "core/number_conversion.h"

namespace taliro::core {
namespace {

// More significant digits than any double needs to round correctly; digits beyond are folded into one
// sticky digit, so a text of any length converts through a bounded buffer.
constexpr std::size_t maxSignificantDigits = 800;
// A written exponent saturates here: far beyond any digit count a text in memory can offset it by.
constexpr std::int64_t writtenExponentLimit = 1'000'000'000'000'000;
// Any combined decimal exponent beyond this already gives infinity or zero.
constexpr std::int64_t exponentLimit = 100000;

// Steps through a text one character at a time, full-width forms already mapped to ASCII. A two-byte
// character with no ASCII form reads as a byte that no number rule accepts.
class MappedCursor {
 public:
  explicit MappedCursor(std::string_view text) : text_(text) {}

  char peek() const {
    if (at_ >= text_.size()) return '\0';
    const auto lead = static_cast<unsigned char>(text_[at_]);
    if (lead < 0x80) return text_[at_];
    if (text_.size() - at_ < 2) return notAscii;
    return mapWide(lead, static_cast<unsigned char>(text_[at_ + 1]));
  }

  void advance() {
    if (at_ >= text_.size()) return;
    const bool wide = static_cast<unsigned char>(text_[at_]) >= 0x80 && text_.size() - at_ >= 2;
    at_ += wide ? 2 : 1;
  }

 private:
  static constexpr char notAscii = '\x7f';

  static char mapWide(unsigned char lead, unsigned char trail) {
    if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) return static_cast<char>(trail - 0x80);
    if (lead == 0xA1) {
      switch (trail) {
        case 0xA1:
          return ' ';
        case 0xAB:
          return '~';
        case 0xEE:
        case 0xEF:
          return '*';
        default:
          break;
      }
    }
    return notAscii;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool isSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool isExponentLetter(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// A decimal number as significant digits times a power of ten.
struct DecimalNumber {
  bool negative = false;
  bool hasDigits = false;
  std::string digits;  // no leading zeros
  std::int64_t exponent = 0;
  bool droppedNonZero = false;

  void addIntegerDigit(char digit) {
    hasDigits = true;
    if (digits.empty() && digit == '0') return;
    if (digits.size() < maxSignificantDigits) {
      digits.push_back(digit);
    } else {
      ++exponent;
      droppedNonZero = droppedNonZero || digit != '0';
    }
  }

  void addFractionDigit(char digit) {
    hasDigits = true;
    if (digits.empty() && digit == '0') {
      --exponent;
    } else if (digits.size() < maxSignificantDigits) {
      digits.push_back(digit);
      --exponent;
    } else {
      droppedNonZero = droppedNonZero || digit != '0';
    }
  }
};

void readSign(MappedCursor& cursor, bool& negative) {
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.peek() == '-';
    cursor.advance();
  }
}

void readMantissa(MappedCursor& cursor, DecimalNumber& number) {
  for (; isDigit(cursor.peek()); cursor.advance()) number.addIntegerDigit(cursor.peek());
  if (cursor.peek() != '.') return;
  cursor.advance();
  for (; isDigit(cursor.peek()); cursor.advance()) number.addFractionDigit(cursor.peek());
}

// An exponent counts only when a digit follows its letter and sign; otherwise the number ends before
// the letter, and since nothing is read after the number, the cursor may be left anywhere.
std::int64_t readExponent(MappedCursor& cursor) {
  if (!isExponentLetter(cursor.peek())) return 0;
  cursor.advance();
  bool negative = false;
  readSign(cursor, negative);
  std::int64_t value = 0;
  for (; isDigit(cursor.peek()); cursor.advance()) {
    value = std::min(value * 10 + (cursor.peek() - '0'), writtenExponentLimit);
  }
  return negative ? -value : value;
}

double toDouble(DecimalNumber& number) {
  if (number.digits.empty()) return number.negative ? -0.0 : 0.0;
  if (number.droppedNonZero) {
    number.digits.push_back('1');
    --number.exponent;
  }
  const std::int64_t exponent = std::clamp(number.exponent, -exponentLimit, exponentLimit);
  std::string normal = number.negative ? "-" : "";
  normal += number.digits;
  normal += 'e';
  normal += std::to_string(exponent);
  double value = 0.0;
  const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Overflow and underflow both truncate to 0 in the end; keep the direction anyway. The magnitude is
    // the digit count plus the exponent: 400 integer digits overflow with an exponent of 0.
    const bool overflow = static_cast<std::int64_t>(number.digits.size()) + exponent > 0;
    const double huge = number.negative ? -HUGE_VAL : HUGE_VAL;
    return overflow ? huge : (number.negative ? -0.0 : 0.0);
  }
  return value;
}

}  // namespace

double readDouble(std::string_view text) {
  MappedCursor cursor(text);
  while (isSpace(cursor.peek())) cursor.advance();
  DecimalNumber number;
  readSign(cursor, number.negative);
  readMantissa(cursor, number);
  if (!number.hasDigits) return 0.0;
  number.exponent += readExponent(cursor);
  return toDouble(number);
}

std::int32_t readNumber(std::string_view text) {
  return toInt32(readDouble(text));
}

}  // namespace taliro::core
