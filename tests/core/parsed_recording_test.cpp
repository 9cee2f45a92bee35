// A recording read as the player reads it, with every failure the player would raise as a value.
#include "core/parsed_recording.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/sanitizers.h"

namespace taliro::core {
namespace {

constexpr auto aboveRange = RuntimeError::indexAboveRange;
constexpr auto belowOne = RuntimeError::indexBelowOne;

TEST(ParsedRecording, ReadsSectionsHeaderAndFrames) {
  const std::string recording =
      "P1AAAAP2BBBBBBBBP3<lei>t|cap|<no>|https://"
      "x|800|600|5|extra<lei>1|2BBBBBBBB3<lei>1|1BBBB2|2|9BBBB3|3<lei>more";
  auto parsed = parseRecording(recording);
  ASSERT_TRUE(parsed) << parsed.error().describe();
  EXPECT_EQ(parsed->header.title, "t");
  EXPECT_EQ(parsed->header.caption, "cap");
  EXPECT_EQ(parsed->header.password, std::nullopt);
  EXPECT_EQ(parsed->header.address, "https://x");
  EXPECT_EQ(parsed->header.frameWidth, 800);
  EXPECT_EQ(parsed->header.frameHeight, 600);
  EXPECT_EQ(parsed->header.framesPerSecond, 5);
  ASSERT_EQ(parsed->frames.frameCount(), 3);

  auto first = readFrame(parsed->frames, 1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->tiles, (std::vector<ByteView>{"P1", "P2"}));
  EXPECT_EQ(first->tileNumbers, (std::vector<ByteView>{"1", "2"}));
  auto second = readFrame(parsed->frames, 2);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->tiles.empty());
  EXPECT_TRUE(second->tileNumbers.empty());
  EXPECT_EQ(second->pointer.x, 2);
  EXPECT_EQ(second->pointer.y, 2);
  // Entries are views into the recording, not copies.
  EXPECT_EQ(first->tiles[0].data(), recording.data());
}

struct FailureRow {
  const char* name;
  std::string recording;
  std::int32_t frame;  // 0: the failure comes while parsing
  Entry entry;
  std::int64_t index;
  RuntimeError error;
};

TEST(ParsedRecording, EveryFailureSaysWhereAndWhich) {
  const std::string header = "t|<no>|<no>|<no>|10|10|5";
  const FailureRow rows[] = {
      {"no recording", "", 0, Entry::section, 1, aboveRange},
      {"three sections", "P<lei>" + header + "<lei>1", 0, Entry::section, 4, aboveRange},
      {"an empty fourth section", "P<lei>" + header + "<lei>1<lei>", 0, Entry::section, 4, aboveRange},
      {"six header fields", "P<lei>t|<no>|<no>|<no>|10|10<lei>1<lei>0|0", 0, Entry::headerField, 7,
       aboveRange},
      {"frame 0", "P<lei>" + header + "<lei>1<lei>0|0", 0, Entry::framePictures, 0, belowOne},
      {"frame past the count", "P<lei>" + header + "<lei>1<lei>0|0", 2, Entry::framePictures, 2, aboveRange},
      {"tile numbers missing", "PBBBBP<lei>" + header + "<lei>1<lei>0|0BBBB0|0", 2, Entry::frameTileLists, 2,
       aboveRange},
      {"pointer missing", "PBBBBP<lei>" + header + "<lei>1BBBB1<lei>0|0", 2, Entry::framePointers, 2,
       aboveRange},
      {"pointer of one field", "P<lei>" + header + "<lei>1<lei>7", 1, Entry::pointerField, 2, aboveRange},
  };
  for (const FailureRow& row : rows) {
    std::optional<Failure> failure;
    auto parsed = parseRecording(row.recording);
    if (!parsed) {
      failure = parsed.error();
    } else {
      const std::int32_t n = row.frame == 0 && row.entry == Entry::framePictures ? 0 : row.frame;
      auto frame = readFrame(parsed->frames, n);
      ASSERT_FALSE(frame) << row.name;
      failure = frame.error();
      EXPECT_EQ(failure->frame, n) << row.name;
    }
    EXPECT_EQ(failure->kind, Failure::Kind::runtimeError) << row.name;
    EXPECT_EQ(failure->entry, row.entry) << row.name;
    EXPECT_EQ(failure->index, row.index) << row.name;
    EXPECT_EQ(failure->error, row.error) << row.name;
  }
}

TEST(ParsedRecording, TheHeaderGivesItsFieldsUpToTheMissingOne) {
  auto header = Header::of("t|c|<no>|a|1");
  ASSERT_TRUE(header);
  EXPECT_EQ(header->field(4).value(), "a");
  EXPECT_EQ(header->field(6).error().index, 6);
  EXPECT_EQ(readHeaderValues(*header).error().index, 6);  // field 5 was there, field 6 is the failure
  EXPECT_EQ(Header::of("a|b\0|c")->fieldCount(), 2);      // the text ends at its first zero byte
}

TEST(ParsedRecording, FailuresDescribeThemselves) {
  const Failure failure{.entry = Entry::framePointers, .index = 3, .frame = 3};
  EXPECT_EQ(failure.describe(), "frame 3: pointer entries: index 3 above the count (run-time error 1)");
  const Failure memory{
      .kind = Failure::Kind::outOfMemory, .entry = Entry::framePictures, .requestedBytes = 64};
  EXPECT_EQ(memory.describe(), "picture entries: 64 bytes of memory could not be had");
}

// A section of nothing but separators yields an entry every four bytes; when the machine cannot hold the
// list, that is a failure with the size it wanted, not an abort. Cut in one pass with the sections, the
// failure still comes from reading the frame entries, after the sections and the header.
TEST(ParsedRecording, AnEntryListTooLargeForTheMachineIsAFailure) {
  if (test::underSanitizer())
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // 64 MB of separators want 16 M entries of 16 bytes: 256 MB, with only 96 MB of room left.
        const std::string separators(std::size_t{64} << 20, 'B');
        const std::string recording = separators + "<lei>t|<no>|<no>|<no>|8|6|1<lei>1<lei>2|3";
        std::ifstream status("/proc/self/statm");
        unsigned long long pages = 0;
        status >> pages;
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur =
            pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (std::size_t{96} << 20);
        setrlimit(RLIMIT_AS, &limit);
        const auto reported = [](const Checked<FrameEntries>& entries) {
          return !entries && entries.error().kind == Failure::Kind::outOfMemory &&
                 entries.error().entry == Entry::framePictures && entries.error().requestedBytes == 268435472;
        };
        if (!reported(readFrameEntries({.pictures = separators}))) std::exit(1);
        auto cut = cutRecording(recording);
        if (!cut || cut->sections.pointers != "2|3") std::exit(2);
        std::exit(reported(readFrameEntries(std::move(*cut))) ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace taliro::core
