#include "core/text_splitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taliro::core {
namespace {

struct SplitRow {
  std::string text;
  std::vector<std::string> fields;
};

TEST(SplitText, FollowsTheFieldRules) {
  const SplitRow rows[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"a||b", {"a", "", "b"}},
      {"a|b|", {"a", "b"}},
      {"|a", {"", "a"}},
      {"|", {""}},
      {"||", {"", ""}},
      {"\x81|x|y", {"\x81|x", "y"}},  // the second byte of a character is never a separator
      {"\xd6\xd0|\xce\xc4", {"\xd6\xd0", "\xce\xc4"}},
      {"ab\x81", {"ab\x81"}},  // a lead byte as the last byte is just a byte
      {"a|\x81", {"a", "\x81"}},
      {"\x81\x81||", {"\x81\x81", ""}},  // after a whole character the scan is back in step
      {std::string("a\0|b", 4), {std::string("a\0", 2), "b"}},  // zero bytes are the caller's business
  };
  for (const SplitRow& row : rows) {
    const auto fields = splitText(row.text);
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), row.fields) << row.text;
  }
}

TEST(SplitText, SevenHeaderFieldsWithAWideTitle) {
  const std::string header = "\xb2\x7c\xca\xd4|<no>|<no>|<no>|800|600|5";
  const auto fields = splitText(header);
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[0], "\xb2\x7c\xca\xd4");
  EXPECT_EQ(fields[6], "5");
}

TEST(FindTextSeparator, SkipsSecondBytes) {
  EXPECT_EQ(findTextSeparator("\x81|"), std::string_view::npos);
  EXPECT_EQ(findTextSeparator("\x81||"), 2u);
  EXPECT_EQ(findTextSeparator("a,b", ','), 1u);
}

}  // namespace
}  // namespace taliro::core
