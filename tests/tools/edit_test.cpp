// Editing a recording: the header's fields replaced in place, and the file rewritten with every byte
// outside the header (or the player part) copied unchanged.
#include "taliro/edit/recording_edit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/container_format.h"
#include "core/parsed_recording.h"
#include "support/bmp_fixture.h"
#include "support/file_bytes.h"
#include "support/pe_stand_in.h"
#include "support/recording_files.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

// Fields are counted from 1, and each change names a field and its new text. Untouched bytes must
// come out as they were, so the cases compare whole headers. "<no>" and an empty text are
// different contents: clearing the caption leaves "||", not "<no>".
TEST(EditHeaderSection, ReplacesOnlyTheBytesOfTheChangedFields) {
  const struct {
    const char* name;
    std::string before;
    std::vector<FieldChange> changes;
    std::string after;
  } cases[] = {
      {"title", "Old|<no>|<no>|<no>|800|600|10", {{1, "New title"}}, "New title|<no>|<no>|<no>|800|600|10"},
      {"several, given in any order",
       "T|<no>|pw|https://a/|800|600|10",
       {{7, "25"}, {3, "<no>"}, {4, "<no>"}},
       "T|<no>|<no>|<no>|800|600|25"},
      {"an empty field", "|<no>|<no>|<no>|800|600|10", {{1, "X"}}, "X|<no>|<no>|<no>|800|600|10"},
      {"to empty", "T|cap|<no>|<no>|800|600|10", {{2, ""}}, "T||<no>|<no>|800|600|10"},
      {"fields after the seventh and bytes after a zero byte stay",
       std::string("T|c|p|a|1|2|3|extra|\0junk|x", 26),
       {{2, "caption"}},
       std::string("T|caption|p|a|1|2|3|extra|\0junk|x", 32)},
      {"a GBK character whose second byte is '|' stays one field",
       "\x81|x|<no>|<no>|<no>|800|600|10",
       {{5, "1024"}},
       "\x81|x|<no>|<no>|<no>|1024|600|10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto edited = editHeaderSection(c.before, c.changes);
    ASSERT_TRUE(edited) << edited.error().what;
    EXPECT_EQ(*edited, c.after);
  }
}

// Fields 1 to 7 can be changed, each at most once per call. A header with fewer fields is refused
// even if the field to change is there, and the message tells how many were found.
TEST(EditHeaderSection, RefusesAHeaderOfFewerThanSevenFieldsAndAFieldTwice) {
  auto six = editHeaderSection("T|<no>|<no>|<no>|800|600", {{1, "New"}});
  ASSERT_FALSE(six);
  EXPECT_EQ(six.error().what, "the header holds 6 of its 7 fields; only a whole header can be edited");
  EXPECT_FALSE(editHeaderSection("T|<no>|<no>|<no>|800|600|10", {{1, "a"}, {1, "b"}}));
  EXPECT_FALSE(editHeaderSection("T|<no>|<no>|<no>|800|600|10", {{8, "a"}}));
}

// Each test works in a folder of its own, removed afterwards, so the list of file names shows
// exactly what an edit created or left behind.
class RecordingEditTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::makeTemporaryFolder(); }
  void TearDown() override { fs::remove_all(folder_); }

  // The mode is set after writing, so the process's umask has no influence on it.
  std::string write(const std::string& bytes, const std::string& name, mode_t mode = 0755) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
    return path;
  }
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order; sorting makes the names comparable with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

std::string recordingBytes() {
  RecordingHeader header;
  header.title = "Before";
  header.caption = "c";
  header.width = 320;
  header.height = 240;
  header.framesPerSecond = 10;
  const std::string tile = test::solidBmp(32, 24, 0x406080);
  auto bytes = writeRecording(header, {{{{1, tile}, {2, tile}}, {1, 2}}, {{{3, tile}}, {3, 4}}});
  EXPECT_TRUE(bytes);
  // Pieces behind the fourth section are never read, and stay.
  return *bytes + "<lei>trailing";
}

// Builds the expected file by hand, as player, bytes before the header, new header and bytes after
// it, and compares it whole. The new title is one byte shorter, so all that follows the header
// moves forward by one and a copy at fixed offsets would fail.
TEST_F(RecordingEditTest, CopiesEveryByteOutsideTheHeader) {
  const std::string player = test::bareTestPlayer();
  const std::string recording = recordingBytes();
  const std::string input = write(player + recording, "in", 0750);
  const std::string output = folder_ + "/out";
  auto summary = editRecording({input, output, {{1, "After"}, {7, "25"}}, std::nullopt});
  ASSERT_TRUE(summary) << summary.error().what;

  const std::string oldHeader = "Before|c|<no>|<no>|320|240|10";
  const std::size_t headerAt = recording.find(oldHeader);
  // Must hold before the cuts below, which use the position to split the recording.
  ASSERT_NE(headerAt, std::string::npos);
  const std::string expected = player + recording.substr(0, headerAt) + "After|c|<no>|<no>|320|240|25" +
                               recording.substr(headerAt + oldHeader.size());
  EXPECT_EQ(test::readWholeFile(output), expected);
  EXPECT_EQ(summary->fileBytes, expected.size());
  // Counts the recording's bytes outside the header; the player in front is not included.
  EXPECT_EQ(summary->unchangedBytes, recording.size() - oldHeader.size());
  EXPECT_EQ(fs::status(output).permissions(), fs::perms(0750));
  // Input and output are different files here, so the input must be untouched.
  EXPECT_EQ(test::readWholeFile(input), player + recording);
}

// The same path as input and output means an edit in place. With no field changes, only the player
// part is replaced and the recording behind it stays byte for byte.
TEST_F(RecordingEditTest, MovesARecordingBehindAnotherPlayerAndEditsInPlace) {
  const std::string recording = recordingBytes();
  const std::string input = write(test::bareTestPlayer() + recording, "recording");
  const std::string windowsPlayer = test::peStandIn(true).bytes;
  auto moved = editRecording({input, input, {}, windowsPlayer});
  ASSERT_TRUE(moved) << moved.error().what;
  EXPECT_EQ(test::readWholeFile(input), windowsPlayer + recording);

  // A recording with no player in front gets one. Execute permission follows read permission: 0640
  // becomes 0750, so owner and group may run it and others still may not.
  const std::string dataOnly = write(recording, "data", 0640);
  ASSERT_TRUE(editRecording({dataOnly, dataOnly, {}, test::bareTestPlayer()}));
  EXPECT_EQ(test::readWholeFile(dataOnly), test::bareTestPlayer() + recording);
  EXPECT_EQ(fs::status(dataOnly).permissions(), fs::perms(0750)) << "runnable by those who may read it";
  // The two edited files are alone in the folder, so no temporary file was left.
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"data", "recording"}));
}

TEST_F(RecordingEditTest, RefusesWhatIsNotARecordingAndLeavesNothingBehind) {
  const std::string notRecording = write("just text", "text");
  auto refused = editRecording({notRecording, folder_ + "/out", {{1, "T"}}, std::nullopt});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().what, notRecording + " is not a recording");

  const std::string brokenHeader =
      write(test::bareTestPlayer() + joinSections({"x", "T|<no>|<no>", "1", "0|0"}), "broken");
  EXPECT_FALSE(editRecording({brokenHeader, folder_ + "/out", {{1, "T"}}, std::nullopt}));
  EXPECT_FALSE(editRecording({brokenHeader, folder_ + "/missing-folder/out", {}, std::nullopt}));
  EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"broken", "text"}));
}

// The stop is requested at the first time of asking. That is not an error: the edit succeeds with
// interrupted set, and the caller must look at that flag, because there is no output file then.
TEST_F(RecordingEditTest, AStopAskedForLeavesNoOutput) {
  const std::string input = write(test::bareTestPlayer() + recordingBytes(), "in");
  RecordingEdit edit{input, folder_ + "/out", {{1, "T"}}, std::nullopt};
  edit.stopRequested = [] { return true; };
  auto summary = editRecording(edit);
  ASSERT_TRUE(summary) << summary.error().what;
  EXPECT_TRUE(summary->interrupted);
  EXPECT_EQ(filesInFolder(), std::vector<std::string>{"in"});
}

}  // namespace
}  // namespace taliro::tools
