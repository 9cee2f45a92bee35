// A file already at the output is replaced only with --force (-y): without it every command that writes a
// file refuses in one line with status 2, before any work, and leaves the file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/bmp_fixture.h"
#include "support/command_run.h"
#include "support/file_bytes.h"
#include "support/recording_files.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

using test::CommandRun;
using test::runInProcess;

class ExistingOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = test::makeTemporaryFolder();
    player_ = folder_ + "/taliro-player";
    test::writeWholeFile(player_, test::bareTestPlayer());
    const std::string recording = *writeRecording({.width = 8, .height = 8, .framesPerSecond = 5},
                                                  {{{{1, test::solidBmp(8, 8, 0x123456)}}, {1, 1}}});
    recording_ = folder_ + "/recording";
    test::writeWholeFile(recording_, test::bareTestPlayer() + recording);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string folder_, player_, recording_;
};

TEST_F(ExistingOutput, IsReplacedOnlyWithForceOrInPlace) {
  const std::string out = folder_ + "/out.gif";
  const std::vector<std::vector<std::string>> commands = {
      {"record", "--display", ":9999", "-o", out},  // refused before the display is opened
      {"pack", "--demo", "--player", player_, "-o", out},
      {"export", recording_, "-o", out},
      {"edit", "--title", "T", recording_, "-o", out},
  };
  for (const std::vector<std::string>& arguments : commands) {
    SCOPED_TRACE(arguments[0]);
    test::writeWholeFile(out, "kept");
    const CommandRun refused = runInProcess(arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "taliro " + arguments[0] + ": " + out + ": the file exists; give --force (-y) to replace it\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(test::readWholeFile(out), "kept");
    if (arguments[0] == "record") continue;  // a take needs a screen: the recorder's own tests make one
    for (const char* force : {"--force", "-y"}) {
      test::writeWholeFile(out, "kept");
      std::vector<std::string> forced = arguments;
      forced.push_back(force);
      const CommandRun replaced = runInProcess(forced);
      EXPECT_EQ(replaced.status, 0) << replaced.err;
      EXPECT_NE(test::readWholeFile(out), "kept");
    }
  }
  // Editing FILE itself is what --in-place asks for: it needs no --force.
  const CommandRun inPlace = runInProcess({"edit", "--title", "T", "--in-place", recording_});
  EXPECT_EQ(inPlace.status, 0) << inPlace.err;
}

}  // namespace
}  // namespace taliro::tools
