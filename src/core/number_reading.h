#pragma once
// Reading a number from a GBK text: tile numbers, pointer coordinates and the header's frame size and
// rate. Full-width forms count as their ASCII forms, the longest leading decimal number is taken
// (white space, sign, digits, fraction, exponent with e, E, d or D) and truncated toward zero the way
// every other number of the program is (toInt32: low 32 bits, 0 when out of range). A text
// without a leading number reads as 0. Like splitText, this reads all of text: callers cut a text at
// its first zero byte first.
#include <cstdint>
#include <string_view>

namespace taliro::core {

std::int32_t readNumber(std::string_view text);

// The leading number as a double, before truncation (0 when there is none).
double readDouble(std::string_view text);

}  // namespace taliro::core
