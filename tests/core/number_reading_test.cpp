#include "core/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <string>

namespace taliro::core {
namespace {

struct NumberRow {
  std::string text;
  std::int32_t value;
};

TEST(ReadNumber, ReadsTheLeadingDecimalNumber) {
  const NumberRow rows[] = {
      {"800", 800},
      {"25.99", 25},
      {"12.9", 12},
      {"-3.7", -3},
      {"+7", 7},
      {"  \t\n42", 42},
      {"1d2", 100},
      {"1D2", 100},
      {"1e2", 100},
      {"2.5E1", 25},
      {"15e-1", 1},
      {"1e", 1},  // a letter without digits is not an exponent
      {"1e+", 1},
      {"3d-x", 3},
      {"12abc", 12},
      {"100|200", 100},
      {".5e1", 5},
      {"7.", 7},
      {"0x10", 0},  // decimal only
      {"0000000000000000000000000000000042", 42},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", INT32_MIN},  // the low 32 bits of the 64-bit result
      {"4294967297", 1},
      {"1e20", 0},  // beyond 64 bits: integer indefinite, low 32 bits 0
      {"-1e300", 0},
      {"1e999999999999", 0},
      {"1e-999999999999", 0},
  };
  for (const NumberRow& row : rows) EXPECT_EQ(readNumber(row.text), row.value) << row.text;
}

TEST(ReadNumber, TextWithoutANumberReadsAsZero) {
  const char* rows[] = {"",   "abc", "<no>", "-",   "+",   ".",   "-.",
                        "e5", " ",   "\x81", "inf", "nan", "--1", "+-1"};
  for (const char* text : rows) EXPECT_EQ(readNumber(text), 0) << text;
}

TEST(ReadNumber, MapsFullWidthForms) {
  const NumberRow rows[] = {
      {"\xa3\xb1\xa3\xb2", 12},                 // full-width 1 2
      {"\xa3\xad\xa3\xb5", -5},                 // full-width minus
      {"\xa3\xab\xa3\xb9\xa3\xae\xa3\xb9", 9},  // +9.9
      {"\xa1\xa1\xa1\xa1\xa3\xb3", 3},          // ideographic spaces lead
      {"\xa3\xb1\xa3\xe4\xa3\xb2", 100},        // 1d2
      {"1\xa3\xb0", 10},                        // mixed forms
      {"\xa1\xab"
       "5",
       0},  // "~5": a tilde is no sign
      {"\xa1\xee"
       "5",
       0},  // "*5"
      {"\xa3\xa0"
       "5",
       0},               // A3 A0 is outside the mapped range
      {"5\xb0\xa1", 5},  // an ideograph ends the number
      {"\xa3", 0},       // a lone lead byte
  };
  for (const NumberRow& row : rows) EXPECT_EQ(readNumber(row.text), row.value) << row.text;
}

TEST(ReadNumber, LongTextsStayExact) {
  EXPECT_EQ(readNumber(std::string(100000, '0') + "123"), 123);
  EXPECT_EQ(readNumber("1." + std::string(100000, '9')), 2);  // the nearest double is 2.0
  EXPECT_EQ(readNumber("0." + std::string(100000, '0') + "1e100003"), 100);
  EXPECT_EQ(readNumber("123" + std::string(2000, '0') + "e-2000"), 123);
  EXPECT_EQ(readNumber("9" + std::string(900, '9') + "e-901"), 1);  // rounds to 1.0 in double
  EXPECT_EQ(readNumber(std::string(1 << 20, ' ') + "8"), 8);
}

TEST(ReadDouble, OverflowAndUnderflowKeepTheirDirection) {
  // Found by fuzzing: 409 integer digits with no exponent read as 0 instead of infinity.
  EXPECT_EQ(readDouble("1" + std::string(408, '8')), HUGE_VAL);
  EXPECT_EQ(readDouble("-1" + std::string(408, '8')), -HUGE_VAL);
  EXPECT_EQ(readDouble("1e400"), HUGE_VAL);
  EXPECT_EQ(readDouble("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(readDouble("1e-400"), 0.0);
  EXPECT_EQ(readNumber("1" + std::string(408, '8')), 0);  // an infinity truncates to 0
}

}  // namespace
}  // namespace taliro::core
