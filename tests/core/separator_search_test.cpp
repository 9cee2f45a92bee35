// The separator search against the plain substring search, on data made to trip it: separators and
// their parts at every offset around the block and step edges of the vector scan.
#include "core/separator_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/container_format.h"

namespace taliro::core {
namespace {

std::size_t findEitherByFind(std::string_view data, std::string_view first, std::string_view second,
                             std::size_t from) {
  return std::min(data.find(first, from), data.find(second, from));
}

// Bytes drawn mostly from the separators' own letters, so that partial matches and pair hits abound.
std::string trickyBytes(std::mt19937& random, std::size_t size) {
  static constexpr std::string_view alphabet = "BBBAA<lei>x";
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = alphabet[random() % alphabet.size()];
  return bytes;
}

TEST(SeparatorSearch, AgreesWithFindAtEveryOffset) {
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    const std::string data = trickyBytes(random, 1 + random() % 300);
    for (std::size_t from = 0; from <= data.size() + 1; from += 1 + random() % 7) {
      for (std::string_view separator :
           {frameSeparator, tileSeparator, sectionMarker, std::string_view("Bl"), std::string_view("<")}) {
        ASSERT_EQ(findBytes(data, separator, from), data.find(separator, from)) << data << " @" << from;
      }
      const SeparatorHit hit = findEither(data, sectionMarker, frameSeparator, from);
      ASSERT_EQ(hit.at, findEitherByFind(data, sectionMarker, frameSeparator, from)) << data << " @" << from;
      if (hit.at != std::string_view::npos) {
        EXPECT_EQ(data.substr(hit.at, 4), hit.which == 0 ? "<lei" : "BBBB");
      }
    }
  }
}

TEST(SeparatorSearch, FindsALoneSeparatorWhereverItLies) {
  // In filler that holds no pair of any separator, one separator placed at each offset of a few steps,
  // searched for from each offset before it: the vector scan's edges are where a search goes wrong.
  for (std::string_view separator : {frameSeparator, sectionMarker}) {
    for (std::size_t place = 0; place < 200; ++place) {
      std::string data(260, 'x');
      data.replace(place, separator.size(), separator);
      for (std::size_t from = 0; from <= place; from += 3) {
        ASSERT_EQ(findBytes(data, separator, from), place)
            << separator << " at " << place << " from " << from;
        ASSERT_EQ(findEither(data, sectionMarker, frameSeparator, from).at, place);
      }
      ASSERT_EQ(findBytes(data, separator, place + 1), std::string_view::npos);
    }
  }
}

TEST(SeparatorSearch, EmptyOrOversizedInputsFindNothing) {
  EXPECT_EQ(findBytes("", frameSeparator), std::string_view::npos);
  EXPECT_EQ(findBytes("BBBB", ""), std::string_view::npos);
  EXPECT_EQ(findBytes("BBBB", frameSeparator, 5), std::string_view::npos);
  EXPECT_EQ(findEither("BBBB", sectionMarker, frameSeparator, 5).at, std::string_view::npos);
  EXPECT_EQ(findEither("x<lei>", sectionMarker, frameSeparator).which, 0);
}

}  // namespace
}  // namespace taliro::core
