// Files that hold no recording, as a new user meets them: info, export and edit each refuse them with
// status 2 and one line in plain words, the same from each command; info --json still prints one object,
// whose status is the exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/bmp_fixture.h"
#include "support/command_run.h"
#include "support/file_bytes.h"
#include "support/recording_files.h"
#include "taliro/commands.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using test::CommandRun;
using test::runInProcess;

// A recording behind our player, cut short after its header.
std::string truncatedRecording() {
  const std::string recording = *writeRecording({.width = 8, .height = 8, .framesPerSecond = 5},
                                                {{{{1, test::solidBmp(8, 8, 0x123456)}}, {1, 1}}});
  return test::bareTestPlayer() + test::cutShortAfterHeader(recording);
}

class RefusedFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = test::makeTemporaryFolder(); }
  void TearDown() override { fs::remove_all(folder_); }

  std::string file(const std::string& name, const std::string& bytes) const {
    const std::string path = folder_ + "/" + name;
    test::writeWholeFile(path, bytes);
    return path;
  }

  std::string folder_;
};

TEST_F(RefusedFiles, ExportAndEditSayTheSameInPlainWordsAndInfoAlwaysGivesItsObject) {
  const std::string png = file("plain.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(25, '\0'));
  struct Row {
    std::string path;
    std::string says;      // after "taliro CMD: "
    const char* jsonKind;  // nullptr: the file cannot be read at all
  };
  const Row rows[] = {
      {file("empty", ""), " is not a recording", "notARecording"},
      {folder_ + "/missing", ": cannot be opened (No such file or directory)", nullptr},
      {png, " is not a recording", "notARecording"},
      {file("cut", truncatedRecording()),
       " is not a whole recording: it is cut short or damaged (taliro info shows where)",
       "playerWithRecording"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const std::vector<std::vector<std::string>> refusing = {
        {"export", row.path, "-o", folder_ + "/out.mp4"},
        {"edit", "--title", "T", "-o", folder_ + "/out", row.path}};
    for (const std::vector<std::string>& arguments : refusing) {
      const CommandRun run = runInProcess(arguments);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "taliro " + arguments[0] + ": " + row.path + row.says + "\n");
      EXPECT_EQ(run.out, "");
      EXPECT_FALSE(fs::exists(folder_ + "/out.mp4") || fs::exists(folder_ + "/out"));
    }

    const CommandRun info = runInProcess({"info", "--json", row.path});
    EXPECT_EQ(info.status, 2);
    const json report = json::parse(info.out);
    EXPECT_EQ(report["file"], row.path);
    EXPECT_EQ(report["status"], info.status);
    if (row.jsonKind) {
      EXPECT_EQ(report["kind"], row.jsonKind);
      EXPECT_EQ(report["problems"][0]["stopsPlayer"], true);
      EXPECT_EQ(info.err, "");
    } else {
      EXPECT_EQ(report["error"], row.path + row.says);
      EXPECT_EQ(info.err, "taliro info: " + row.path + row.says + "\n");
    }
  }
}

// The text report keeps the detail the refusals leave out.
TEST_F(RefusedFiles, InfoSaysWhatAnEmptyFileIs) {
  const std::string empty = file("empty", "");
  const CommandRun run = runInProcess({"info", empty});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("the file is empty: there is no recording"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace taliro::tools
