// The one-pass scan of a recording gives exactly what cutting it at the section marker and then its
// picture section at the frame separator gives.
#include "core/section_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/two_pass_scan.h"

namespace taliro::core {
namespace {

void expectSameScan(std::string_view recording) {
  const SectionScan once = scanSections(recording);
  const SectionScan twice = test::scanInTwoPasses(recording);
  EXPECT_TRUE(test::sameViews(once.sections, twice.sections)) << recording;
  EXPECT_TRUE(test::sameViews(once.framePictures, twice.framePictures)) << recording;
  EXPECT_FALSE(once.framePicturesTooMany);
}

TEST(SectionScan, MatchesTheTwoCuts) {
  const std::string rows[] = {
      "",
      "P1",
      "P1AAAAP2BBBBP3<lei>h<lei>1|2BBBB3<lei>1|2BBBB3|4",
      "<lei>h<lei>t<lei>p",               // an empty picture section counts as a section, with no frames
      "P1BBBB<lei>h<lei>t<lei>p",         // no empty last frame
      "BBBBBBBBP<lei>h",                  // empty inner frames count
      "P1BBBBB<lei>h",                    // the frame separator wins before the marker: "B" is a frame
      "P1BBB<lei>h<lei>t<lei>p<lei>",     // a partial separator is data; a trailing marker adds nothing
      "a<lei>b<lei>c<lei>d<lei>e<lei>f",  // pieces after the fourth are never read
      "a<lei><lei><lei>",
      "P1BBBB",
  };
  for (const std::string& row : rows) expectSameScan(row);
}

TEST(SectionScan, MatchesTheTwoCutsOnTrickyBytes) {
  std::mt19937 random(23);
  static constexpr std::string_view pieces[] = {"BBBB", "<lei>", "B", "<le", "AAAA", "xyz", "BB", "lei>"};
  for (int round = 0; round < 500; ++round) {
    std::string recording;
    const std::size_t count = random() % 60;
    for (std::size_t i = 0; i < count; ++i) recording += pieces[random() % std::size(pieces)];
    expectSameScan(recording);
  }
}

}  // namespace
}  // namespace taliro::core
