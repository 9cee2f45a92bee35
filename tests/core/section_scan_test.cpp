// The one-pass scan of a recording gives exactly what cutting it at the section marker and then its
// picture section at the frame separator gives.
#include "core/section_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/two_pass_scan.h"

namespace taliro::core {
namespace {

// In one part, and cut into parts at every few bytes, which meets runs of separators and markers
// across the parts' edges.
void expectSameScan(std::string_view recording, unsigned threads = 1) {
  const SectionScan twice = test::scanInTwoPasses(recording);
  for (const unsigned parts : {1u, threads}) {
    const SectionScan once = scanSections(recording, parts);
    EXPECT_TRUE(test::sameViews(once.sections, twice.sections)) << recording << " in " << parts;
    EXPECT_TRUE(test::sameViews(once.framePictures, twice.framePictures)) << recording << " in " << parts;
    EXPECT_FALSE(once.framePicturesTooMany);
  }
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
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB<lei>h",  // a run of separators across every edge
      "P1BBBBBB<lei>h<lei>t<lei>p",                 // a run that ends in part of a separator
      "P1BBBBP2BBBBP3<lei>h<lei>t<lei>p",    // the marker in the last part: earlier parts' frames count
      "P<lei>P2BBBBP3<lei>BBBB<lei>p<lei>",  // the marker in the first part: later parts' are ignored
  };
  for (const std::string& row : rows) {
    for (const unsigned threads : {2u, 3u, 7u}) expectSameScan(row, threads);
  }
}

TEST(SectionScan, MatchesTheTwoCutsOnTrickyBytes) {
  std::mt19937 random(23);
  static constexpr std::string_view pieces[] = {"BBBB", "<lei>", "B", "<le", "AAAA", "xyz", "BB", "lei>"};
  for (int round = 0; round < 500; ++round) {
    std::string recording;
    const std::size_t count = random() % 60;
    for (std::size_t i = 0; i < count; ++i) recording += pieces[random() % std::size(pieces)];
    expectSameScan(recording, 2 + round % 6);
  }
}

}  // namespace
}  // namespace taliro::core
