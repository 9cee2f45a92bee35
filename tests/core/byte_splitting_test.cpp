#include "core/byte_splitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/container_format.h"

namespace taliro::core {
namespace {

struct SplitRow {
  std::string data;
  std::string separator;
  std::vector<std::string> pieces;
};

std::vector<std::string> owned(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

TEST(SplitBytes, FollowsTheCuttingRules) {
  const SplitRow rows[] = {
      {"", "AAAA", {}},
      {"xyz", "AAAA", {"xyz"}},
      {"xAAAAy", "AAAA", {"x", "y"}},
      {"xAAAA", "AAAA", {"x"}},                // no empty last piece
      {"AAAAx", "AAAA", {"", "x"}},            // leading separator gives an empty piece
      {"AAAA", "AAAA", {""}},                  // data that are one separator: one empty piece
      {"xAAAAAAAAy", "AAAA", {"x", "", "y"}},  // two in a row: the empty piece counts
      {"xAAAAAy", "AAAA", {"x", "Ay"}},        // no overlap: the leftmost match wins
      {"AAAAAAA", "AAAA", {"", "AAA"}},
      {"xAAAy", "AAAA", {"xAAAy"}},  // a partial separator is data
      {"aAAA", "AAAA", {"aAAA"}},    // a partial match at the very end
      {"P1AAAAP2BBBBBBBBP3", "BBBB", {"P1AAAAP2", "", "P3"}},
      {"s1<lei>s2<lei>s3<lei>s4<lei>", "<lei>", {"s1", "s2", "s3", "s4"}},
      {"s1<lei>s2<lei>s3<lei>s4<lei>s5", "<lei>", {"s1", "s2", "s3", "s4", "s5"}},
      {std::string("a\0BBBB\0b", 8), "BBBB", {std::string("a\0", 2), std::string("\0b", 2)}},
      {"abc", "", {"abc"}},  // an empty separator never matches
  };
  for (const SplitRow& row : rows) {
    EXPECT_EQ(owned(splitBytes(row.data, row.separator)), row.pieces) << row.data << " / " << row.separator;
  }
}

TEST(SplitBytes, PiecesAreViewsIntoTheData) {
  const std::string data = "abBBBBcd";
  const auto pieces = splitBytes(data, frameSeparator);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].data(), data.data());
  EXPECT_EQ(pieces[1].data(), data.data() + 6);
}

TEST(SplitBytes, FindsSeparatorsAcrossManyFalseStarts) {
  // Lots of lone first bytes between the real separators, the case the first-byte search must get right.
  std::string data;
  for (int i = 0; i < 1000; ++i) data += "B.BB.BBB." + std::to_string(i) + "BBBB";
  const auto pieces = splitBytes(data, frameSeparator);
  ASSERT_EQ(pieces.size(), 1000u);
  EXPECT_EQ(pieces[0], "B.BB.BBB.0");
  EXPECT_EQ(pieces[999], "B.BB.BBB.999");
}

TEST(FindBytes, StartsAtTheGivenOffsetAndStaysInBounds) {
  EXPECT_EQ(findBytes("AAAAxAAAA", tileSeparator, 1), 5u);
  EXPECT_EQ(findBytes("AAAA", tileSeparator, 4), std::string_view::npos);
  EXPECT_EQ(findBytes("AAAA", tileSeparator, 99), std::string_view::npos);
  EXPECT_EQ(findBytes("AAA", tileSeparator), std::string_view::npos);
}

}  // namespace
}  // namespace taliro::core
