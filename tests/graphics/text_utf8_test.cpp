#include <gtest/gtest.h>

#include "graphics/text_utf8.h"

namespace taliro::graphics {
namespace {

TEST(DecodeUtf8, AcceptsEveryLengthAndReplacesWhatIsBroken) {
  struct Row {
    std::string_view utf8;
    std::u32string characters;
  };
  const Row rows[] = {
      {"", U""},
      {"1/120", U"1/120"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE6\x92\xAD\xE6\x94\xBE", U"播放"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xE6\x92", U"\uFFFD\uFFFD"},                      // cut short at the end
      {"\xE6\x41", U"\uFFFDA"},                           // continuation missing, the next byte is kept
      {"\x80z", U"\uFFFDz"},                              // a stray continuation
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xFF", U"\uFFFD"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(decodeUtf8(row.utf8), row.characters) << ::testing::PrintToString(row.utf8);
}

}  // namespace
}  // namespace taliro::graphics
