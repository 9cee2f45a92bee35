// `taliro export` as a user runs it: the whole program, on a terminal or not.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>

#include "export/export_fixtures.h"
#include "support/child_process.h"
#include "support/command_run.h"
#include "support/terminal_process.h"
#include "taliro/commands.h"

namespace taliro::tools {
namespace {

using taliro::test::TerminalProcess;
using video::test::ScratchFolder;

using taliro::test::CommandRun;
using taliro::test::runInProcess;

// Every refusal is one line naming what is wrong, with status 2, and writes nothing.
TEST(ExportCommand, RefusalsAreOneLineWithStatus2) {
  ScratchFolder folder;
  const std::string recording = test::recordingFile({.frameCount = 2});
  // The file is tiny; only its header claims 30000x1, so this row is refused for the promised
  // size, which exceeds 16384 on one side.
  const std::string wide = test::promisingRecording(30000, 1);
  const std::string notes = folder / "notes.mp4";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // first row reads it.
  std::ofstream(notes) << "no recording";
  const struct {
    std::vector<std::string> arguments;
    std::string says;
  } rows[] = {
      {{"export", notes, "-o", folder / "a.mp4"}, "taliro export: " + notes + " is not a recording\n"},
      {{"export", recording, "-o", folder / "a.mov"},
       "taliro export: " + folder / "a.mov" + ": the name does not say"},
      {{"export", recording}, "taliro export: no output given: use -o OUT; try taliro export --help"},
      {{"export", "-o", folder / "a.mp4"}, "taliro export: give one recording FILE to export"},
      {{"export", recording, "-o", folder / "a.mp4", "--from", "1:75"},
       "taliro export: --from needs a frame number"},
      {{"export", recording, "-o", folder / "a.mp4", "--scale", "0"}, "taliro export: --scale needs a width"},
      {{"export", recording, "-o", folder / "a.mp4", "--format", "avi"}, "taliro export: --format takes mp4"},
      {{"export", wide, "-o", folder / "a.mp4"},
       "taliro export: a 30000x1 picture is larger than H.264 can hold (at most 16384 pixels a side); use "
       "--scale to make it smaller"},
      {{"export", recording, "-o", folder / "a.mp4", "--password-file", folder / "none"},
       "taliro export: --password-file: " + folder / "none" + ": cannot be opened (No such file"},
  };
  for (const auto& row : rows) {
    const CommandRun run = runInProcess(row.arguments);
    EXPECT_EQ(run.status, 2) << row.says;
    // Searching with rfind from position 0 can only match at the start, so each row's text is a
    // prefix and the rest of the message stays free.
    EXPECT_EQ(run.err.rfind(row.says, 0), 0u) << run.err;
    // The first newline must be the last character, which makes the message exactly one line.
    // Empty output would pass here, since both sides become npos, but the prefix check above
    // rejects it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
  // The input made above is the one file expected, so an output or temporary file left by any row
  // shows up here.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"notes.mp4"});
}

TEST(ExportCommand, SaysWhatItWrote) {
  ScratchFolder folder;
  // Three frames at the fixture's 10 frames/s last 0.3 s, which at 20 frames/s takes 6 frames; the
  // 60x40 picture scaled to a width of 30 becomes 30x20.
  const CommandRun run = runInProcess({"export", test::recordingFile({.frameCount = 3}), "-o",
                                       folder / "out.webm", "--fps", "20", "--scale", "30"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("wrote " + folder / "out.webm" + ": 6 frames, 30x20 at 20 frames/s, ", 0), 0u)
      << run.out;
  EXPECT_TRUE(run.err.empty()) << "no progress line off a terminal: " << run.err;
}

// On a terminal the progress line is drawn (and cleared); the summary follows it.
TEST(ExportCommand, ShowsProgressOnATerminal) {
  ScratchFolder folder;
  TerminalProcess taliro(TALIRO_TOOL_PATH,
                         {"export", test::recordingFile({.frameCount = 4}), "-o", folder / "a.gif"});
  ASSERT_EQ(taliro.waitForExit(), 0) << taliro.output();
  const std::string& shown = taliro.output();
  EXPECT_NE(shown.find("\r0:00  "), std::string::npos) << shown;
  EXPECT_NE(shown.find("/4 frames"), std::string::npos) << shown;
  // Carriage return, then the terminal sequence that erases to the end of the line.
  EXPECT_NE(shown.find("\r\x1b[K"), std::string::npos) << "the line is cleared: " << shown;
  EXPECT_NE(shown.find("wrote " + folder / "a.gif" + ": 4 frames"), std::string::npos) << shown;
}

// The password is asked for on the terminal, not shown while typed, and never printed.
TEST(ExportCommand, AsksForThePasswordOnATerminal) {
  ScratchFolder folder;
  const std::string recording = test::recordingFile({.frameCount = 2, .password = "s3cret"});
  TerminalProcess taliro(TALIRO_TOOL_PATH, {"export", recording, "-o", folder / "a.gif"});
  // Typing has to wait for the prompt: text sent earlier could be echoed by the terminal and fail
  // the search for the password below.
  ASSERT_TRUE(taliro.waitForOutput("Viewing password of " + recording + ": ")) << taliro.output();
  taliro.type("s3cret\n");
  ASSERT_EQ(taliro.waitForExit(), 0) << taliro.output();
  EXPECT_EQ(taliro.output().find("s3cret"), std::string::npos) << taliro.output();
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.gif"});

  // Created only after the folder listing above, which expects a.gif alone.
  const std::string passwordFile = folder / "password";
  std::ofstream(passwordFile) << "wrong\n";
  const CommandRun wrong =
      runInProcess({"export", recording, "-o", folder / "b.gif", "--password-file", passwordFile});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err, "taliro export: " + recording + ": wrong password\n");
}

// Ctrl-C, or SIGHUP from a terminal that closes, in the middle of an export ends it with status 130, and
// neither the output nor the temporary file beside it is left.
TEST(ExportCommand, CtrlCAndAClosedTerminalLeaveNoOutput) {
  ScratchFolder folder;
  // 3000 frames keep the export busy long enough for the interruption to arrive midway; one that
  // finished first would not exit with 130.
  const std::string recording = test::recordingFile({.width = 200, .height = 150, .frameCount = 3000});
  for (const bool hangUp : {false, true}) {
    TerminalProcess taliro(TALIRO_TOOL_PATH, {"export", recording, "-o", folder / "long.mp4"});
    // The temporary file appears when the first frames are on their way.
    ASSERT_TRUE(taliro::test::waitUntil([&] { return folder.names().size() == 1; }));
    ASSERT_TRUE(taliro.waitForOutput(" frames"));
    if (hangUp) {
      ::kill(taliro.pid(), SIGHUP);
    } else {
      // The terminal turns this control character into SIGINT, whereas the other branch signals
      // the process directly and leaves the terminal open for reading its output.
      taliro.type("\x03");
    }
    // 130 is 128 plus SIGINT's number 2; a hang-up is expected to give the same status, not 129.
    ASSERT_EQ(taliro.waitForExit(), 130) << taliro.output();
    EXPECT_NE(taliro.output().find("taliro export: interrupted; nothing was written"), std::string::npos)
        << taliro.output();
    // The second pass depends on this too: a leftover file would satisfy its wait for one name
    // before the new export had created anything.
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace taliro::tools
