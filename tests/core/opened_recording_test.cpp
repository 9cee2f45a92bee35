// A recording opened in two steps: the file, what it is and its header; then, after the password, the
// frames. Each kind of file, and what each step gives of it.
#include "core/opened_recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/pe_stand_in.h"
#include "support/recording_files.h"

namespace taliro::core {
namespace {

const std::string header = "t|<no>|<no>|<no>|10|10|5";
const std::string whole = "PBBBBP<lei>" + header + "<lei>1BBBB2<lei>0|0BBBB1|1";

struct Step {
  Entry entry;
  std::int64_t index;
};

struct Row {
  std::string name;
  std::string image;
  RecordingPlacement placement;
  bool sections;                // set after the first step
  bool headerFields;            // set after the first step
  std::optional<Step> failure;  // of the first step; the second then gives it again
  std::int32_t frameCount;      // after the second step
};

void expectFailure(const std::optional<Failure>& failure, const std::optional<Step>& expected,
                   const std::string& name) {
  ASSERT_EQ(failure.has_value(), expected.has_value()) << name;
  if (!expected) return;
  EXPECT_EQ(failure->entry, expected->entry) << name;
  EXPECT_EQ(failure->index, expected->index) << name;
}

TEST(OpenedRecording, EachKindOfFileGivesWhatEachStepReads) {
  const std::string elf = test::bareTestPlayer();
  const std::string pe = test::peStandIn(false).bytes;
  const Row rows[] = {
      {"behind the player", elf + whole, RecordingPlacement::behindElfPlayer, true, true, std::nullopt, 2},
      {"behind a Windows player", pe + whole, RecordingPlacement::behindPePlayer, true, true, std::nullopt,
       2},
      {"a recording alone", whole, RecordingPlacement::dataOnly, true, true, std::nullopt, 2},
      {"the bare player", elf, RecordingPlacement::behindElfPlayer, false, false, Step{Entry::section, 1}, 0},
      {"no section marker", "just bytes", RecordingPlacement::dataOnly, false, false, Step{Entry::section, 2},
       0},
      {"three sections", elf + "P<lei>" + header + "<lei>1", RecordingPlacement::behindElfPlayer, false,
       false, Step{Entry::section, 4}, 0},
      {"six header fields", "P<lei>t|<no>|<no>|<no>|10|10<lei>1<lei>0|0", RecordingPlacement::dataOnly, true,
       true, Step{Entry::headerField, 7}, 0},
  };
  for (const Row& row : rows) {
    OpenedRecording opened = OpenedRecording::of(row.image);
    EXPECT_EQ(opened.file().start().placement, row.placement) << row.name;
    EXPECT_EQ(opened.file().image().data(), row.image.data()) << row.name;
    EXPECT_EQ(opened.sections().has_value(), row.sections) << row.name;
    EXPECT_EQ(opened.headerFields().has_value(), row.headerFields) << row.name;
    EXPECT_EQ(opened.header().has_value(), !row.failure) << row.name;
    expectFailure(opened.headerFailure(), row.failure, row.name);
    // Nothing of the frames is read before the second step.
    EXPECT_EQ(opened.frames().frameCount(), 0) << row.name;
    expectFailure(opened.readFrames(), row.failure, row.name);
    expectFailure(opened.readFrames(), row.failure, row.name + ", read again");
    EXPECT_EQ(opened.frames().frameCount(), row.frameCount) << row.name;
  }
}

TEST(OpenedRecording, ViewsIntoTheFileAndItsPasswordComeWithTheHeader) {
  const std::string image =
      test::bareTestPlayer() + "PBBBBP<lei>t|<no>|pw|<no>|10|10|5<lei>1BBBB2<lei>0|0BBBB1|1";
  const std::string path = test::makeTemporaryFolder() + "/protected";
  std::ofstream(path, std::ios::binary) << image;
  auto opened = OpenedRecording::open(path, 2);
  ASSERT_TRUE(opened) << opened.error().what;
  EXPECT_EQ(opened->file().image(), image);
  EXPECT_EQ(opened->file().start().placement, RecordingPlacement::behindElfPlayer);
  EXPECT_EQ(opened->header()->password, "pw");
  EXPECT_EQ(opened->sections()->header.data(), opened->file().recording().data() + 11);
  ASSERT_FALSE(opened->readFrames());
  // Taken out of the recording, the frames are still views into the file.
  const FrameEntries frames = std::move(*opened).frames();
  EXPECT_EQ(frames.frameCount(), 2);
  EXPECT_EQ(frames.pointers[1], "1|1");

  for (const std::string& bad : {path + ".missing", std::filesystem::path(path).parent_path().string()}) {
    auto refused = OpenedRecording::open(bad);
    ASSERT_FALSE(refused) << bad;
    EXPECT_NE(refused.error().what.find(bad), std::string::npos) << refused.error().what;
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

}  // namespace
}  // namespace taliro::core
