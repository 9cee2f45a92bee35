// GBK inside, UTF-8 at the borders: the same answers from the Linux (iconv) and the Windows (code page
// 936) conversions.
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <string>

namespace taliro::platform {
namespace {

using namespace std::string_literals;

TEST(Gbk, ConvertsBothWaysAndStepsOverTwoByteCharacters) {
  struct Row {
    std::string gbk;
    std::string utf8;
  };
  const Row rows[] = {
      {"", ""},
      {"player 1/120", "player 1/120"},
      {"\xB2\xA5\xB7\xC5\xC6\xF7", "播放器"},
      {"\xC3\xDC\xC2\xEB\xA3\xBA", "密码："},
      {"\xA3\xB1\xA3\xB2", "１２"},  // full-width digits
      {"\x81\x7C", "亅"},  // a second byte of 0x7C is no "|"
      {"a\x00"
       "b"s,
       "a\x00"
       "b"s},                    // a zero byte is converted like any other
      {"\x80", "\xE2\x82\xAC"},  // the euro sign of code page 936
  };
  for (const Row& row : rows) {
    EXPECT_EQ(gbkToUtf8(row.gbk), row.utf8) << row.utf8;
    EXPECT_EQ(utf8ToGbk(row.utf8), row.gbk) << row.utf8;
  }
}

TEST(Gbk, BytesThatDoNotConvertBecomeQuestionMarks) {
  EXPECT_EQ(gbkToUtf8("\x81"), "?");  // a lead byte at the end
  EXPECT_EQ(gbkToUtf8("\xB2\xA5\x81"), "播?");
  EXPECT_EQ(gbkToUtf8("\x81 x"), "? x");  // a pair that is no character: the next byte counts anew
  EXPECT_EQ(gbkToUtf8("x\x81\x7F"
                      "y"),
            "x?\x7Fy");
}

TEST(Gbk, TextGbkCannotHoldIsRefused) {
  EXPECT_FALSE(utf8ToGbk("\xF0\x9F\x98\x80"));             // an emoji
  EXPECT_FALSE(utf8ToGbk("\xC3"));                         // broken UTF-8
  EXPECT_EQ(gbk("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80");  // the program's own literals pass unchanged
  EXPECT_EQ(gbk("观看"), "\xB9\xDB\xBF\xB4");
}

}  // namespace
}  // namespace taliro::platform
