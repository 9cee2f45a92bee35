// Opening files with `taliro view`: a recording behind our player, behind a Windows player or alone opens,
// and the file is never run; a password is asked for first; a file without a recording, or with frames too
// large to compose, is refused: on standard error, and in a message box only when started from the desktop
// with no terminal to say it on.
#include <sys/stat.h>

#include "gui/viewer_session.h"
#include "support/pe_stand_in.h"
#include "support/terminal_process.h"

namespace taliro::test {
namespace {

class ViewerOpening : public ViewerSession {
 protected:
  // Waits for a window with this title and presses Return in it.
  void answer(const std::string& title, const std::string& typed = "") const {
    const std::string window = waitForWindowTitled(title);
    ASSERT_FALSE(window.empty()) << title;
    xdotool("windowfocus --sync " + window);
    if (!typed.empty()) xdotool("type --delay 20 '" + typed + "'");
    xdotool("key Return");
  }
};

TEST_F(ViewerOpening, ARecordingBehindEitherPlayerOrAloneOpensAndTheFileNeverRuns) {
  const std::string recording = numberedRecording(3, 10, 200, 100);
  const std::string markerFolder = makeTemporaryFolder();
  const std::string marker = markerFolder + "/ran";
  // What would start if the file were run: a shell script where the player should be.
  const std::string script = "#!/bin/sh\ntouch '" + marker + "'\nexit 0\n";
  struct Kind {
    const char* what;
    std::string bytes;
    int firstVisibleFrame;  // the script's bytes spoil frame 1's picture of the recording alone
  };
  const Kind kinds[] = {{"behind our player", bareTestPlayer() + recording, 1},
                        {"behind a Windows player", peStandIn(true).bytes + recording, 1},
                        {"behind a script", script + recording, 2}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    startViewer(kind.bytes);
    chmod(path_.c_str(), 0755);
    ASSERT_TRUE(viewerShown());
    if (kind.firstVisibleFrame > 1) keys("Right");
    EXPECT_TRUE(waitForFrame(kind.firstVisibleFrame)) << "frame " << shownFrame();
    keys("Escape");
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "the viewer ran the file";
    player_.reset();
  }
  // The script does write the marker when it is run.
  ChildProcess run("/bin/sh", {path_});
  EXPECT_EQ(run.waitForExit(), 0);
  EXPECT_TRUE(std::filesystem::exists(marker));
  std::filesystem::remove_all(markerFolder);
}

TEST_F(ViewerOpening, APasswordIsAskedForFirstAndAWrongOneEndsWithStatusOne) {
  tools::RecordedFrame frame{{{1, solidBmp(200, 100, numberedColour(1))}}, {180, 4}};
  const std::string recording = *tools::writeRecording(
      {.title = "numbered", .password = "s3cret", .width = 200, .height = 100, .framesPerSecond = 10},
      {frame});
  startViewer(recording, "numbered.taliro", true);
  answer("taliro view: password", "S3cret");
  answer("taliro view");  // the message box says so
  EXPECT_EQ(exitStatus(), 1);

  player_ = std::make_unique<ChildProcess>(TALIRO_TOOL_PATH, std::vector<std::string>{"view", path_});
  answer("taliro view: password", "s3cret");
  ASSERT_TRUE(viewerShown());
  EXPECT_TRUE(waitForFrame(1));
  keys("Escape");
  EXPECT_EQ(exitStatus(), 0);
}

// A header asking for frames of 32627 x 32627 (4.3 GB to compose) is refused as well, before any of it is
// allocated.
TEST_F(ViewerOpening, FromTheDesktopAFileWithoutARecordingOrWithFramesTooLargeIsSaidInABoxWithStatusTwo) {
  const std::string largest =
      solidBmp(4, 3, 0x505050) + "<lei>largest|<no>|<no>|<no>|32627|32627|25<lei>1<lei>0|0";
  for (const std::string& bytes : {std::string("no recording in here, just text\n"), largest}) {
    startViewer(bytes, "numbered.taliro", true);
    answer("taliro view");
    EXPECT_EQ(exitStatus(), 2);
    player_.reset();
    std::filesystem::remove_all(folder_);
  }
}

// Run from a terminal, or with no desktop session, a box would stop a script until someone clicks it: the
// viewer ends at once instead.
TEST_F(ViewerOpening, AFileWithoutARecordingIsSaidOnStandardErrorWithoutABoxOutsideTheDesktop) {
  folder_ = makeTemporaryFolder();
  const auto file = [&](const std::string& name, const std::string& bytes) {
    writeWholeFile(folder_ + "/" + name, bytes);
    return folder_ + "/" + name;
  };
  const struct {
    std::string path;
    std::string says;
  } files[] = {
      {file("empty", ""), " is not a recording"},
      {folder_ + "/missing", ": cannot be opened (No such file or directory)"},
      {file("plain.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(25, '\0')), " is not a recording"},
      {file("cut", bareTestPlayer() + cutShortAfterHeader(numberedRecording(2, 10, 40, 30))),
       " is not a whole recording: it is cut short or damaged (taliro info shows where)"},
  };
  for (const auto& [path, says] : files) {
    SCOPED_TRACE(path);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"view", path}, std::vector<std::string>{"view", "--desktop", path}}) {
      TerminalProcess terminal(TALIRO_TOOL_PATH, arguments);
      EXPECT_EQ(terminal.waitForExit(std::chrono::seconds(10)), 2) << terminal.output();
      EXPECT_NE(terminal.output().find("taliro view: " + path + says), std::string::npos)
          << terminal.output();
    }
    ChildProcess noDesktop(TALIRO_TOOL_PATH, {"view", "--desktop", path}, {"DISPLAY="});
    EXPECT_EQ(noDesktop.waitForExit(std::chrono::seconds(10)), 2);
  }
}

}  // namespace
}  // namespace taliro::test
