// `taliro record` as a user runs it, against a real X server: what it records, how each way of ending
// leaves a complete file, how a full disk keeps the frames that fit, and how a killed take is recovered.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "support/child_process.h"
#include "support/colour_match.h"
#include "support/file_bytes.h"
#include "support/painted_window.h"
#include "support/recording_files.h"
#include "support/recording_read_back.h"
#include "support/terminal_process.h"
#include "support/xvfb_session.h"
#include "taliro/capture/x11_capture.h"
#include "taliro/commands.h"

namespace taliro::test {
namespace {

namespace fs = std::filesystem;

// 320x240 makes tiles of 32x24: windows placed on tile edges give flat tiles, which JPEG keeps close.
constexpr int screenWidth = 320;
constexpr int screenHeight = 240;
// Recorded tiles pass through JPEG, which is lossy, so recorded colours are compared within this
// tolerance and never for equality.
constexpr int jpegTolerance = 8;

void movePointer(int x, int y) {
  commandOutput("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
}

// Drops the top byte of the pixel, so that only red, green and blue take part in a comparison.
std::uint32_t rgbOf(graphics::Pixel pixel) {
  return pixel & 0xFFFFFF;
}

bool near(std::uint32_t a, std::uint32_t b) {
  return nearColour(a, b, jpegTolerance);
}

class ScreenRecording : public ::testing::Test {
 protected:
  // A destructor's body runs before the members are destroyed, so the folder is removed while the
  // X server is still up, and after every local object of the test is gone.
  ~ScreenRecording() override { fs::remove_all(folder_); }

  // Runs taliro with its standard error kept in a file; shellPrefix runs first in the same shell. The
  // desktop the tests run on is the Xvfb server alone, also where the tests are started from Wayland.
  std::unique_ptr<ChildProcess> startTaliro(const std::vector<std::string>& arguments,
                                            const std::string& shellPrefix = "") {
    // The variables are cleared before shellPrefix runs, so a test can export WAYLAND_DISPLAY
    // again for its own run. With exec the recorder replaces the shell and keeps its process id,
    // so a signal sent to pid() reaches the recorder itself.
    std::string command = "unset WAYLAND_DISPLAY XDG_SESSION_TYPE; " + shellPrefix + "exec " TALIRO_TOOL_PATH;
    // Single quotes keep the shell from splitting or expanding an argument; an argument that
    // itself holds a single quote cannot be passed this way.
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    // The redirections truncate both files, so errorText and outputText tell about the latest run
    // only. Neither name starts with "recording", which keeps them out of recordingFiles.
    command += " >" + folder_ + "/out.txt 2>" + folder_ + "/err.txt";
    return std::make_unique<ChildProcess>("/bin/sh", std::vector<std::string>{"-c", command});
  }
  std::unique_ptr<ChildProcess> startRecording(std::vector<std::string> arguments,
                                               const std::string& shellPrefix = "") {
    // The subcommand has to come first, so the common arguments go in front of those of the test.
    // output_ is read at this moment, and a test may point it elsewhere beforehand.
    arguments.insert(arguments.begin(), {"record", "-o", output_, "--player", TALIRO_PLAYER_PATH});
    return startTaliro(arguments, shellPrefix);
  }
  std::string errorText() const { return readWholeFile(folder_ + "/err.txt"); }
  std::string outputText() const { return readWholeFile(folder_ + "/out.txt"); }

  // The files beside the output while it is being written: the temporary file alone, with its journal
  // when withJournals.
  std::vector<fs::path> recordingFiles(bool withJournals = false) const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      const std::string name = entry.path().filename().string();
      // The finished recording matches as well as the temporary file, since both names start with
      // "recording". A test that records twice has to remove the first result, or the two are
      // counted together.
      if (name.starts_with("recording") && (withJournals || !name.ends_with(".journal"))) {
        files.push_back(entry.path());
      }
    }
    return files;
  }
  // The temporary files a killed recorder left beside output (each with a journal).
  static std::vector<std::string> leftoversOf(const std::string& output) {
    std::vector<std::string> leftovers;
    const std::string prefix = fs::path(output).filename().string() + ".";
    for (const auto& entry : fs::directory_iterator(fs::path(output).parent_path())) {
      const std::string name = entry.path().filename().string();
      // A leftover's name is the output's name, a dot and six more characters. For "take0-1" the
      // prefix is 8 characters long, so names of 14 match; the journal, with ".journal" added, and
      // "take0-1.recovered" are longer and drop out.
      if (name.starts_with(prefix) && name.size() == prefix.size() + 6)
        leftovers.push_back(entry.path().string());
    }
    return leftovers;
  }
  // The temporary file holds the player and at least the first frame.
  bool waitForFrames() const {
    const std::uintmax_t player = fs::file_size(TALIRO_PLAYER_PATH);
    return waitUntil([&] {
      const auto files = recordingFiles();
      std::error_code error;
      // The file may vanish between the listing and the size query. file_size then returns the
      // largest possible number, which would pass the comparison, so the error code has to be
      // checked too.
      return files.size() == 1 && fs::file_size(files[0], error) > player + 1000 && !error;
    });
  }

  // Members are built in this order and destroyed in reverse: the server is up before a test draws
  // and goes last, and output_ needs folder_ to exist already.
  XvfbSession xvfb_{screenWidth, screenHeight};
  std::string folder_ = makeTemporaryFolder();
  std::string output_ = folder_ + "/recording";
};

TEST_F(ScreenRecording, FramesShowTheScreenAndThePointerAtTheRateAsked) {
  // 96x72 at (32, 24) covers exactly three by three tiles of 32x24, and (160, 120) is a tile
  // corner too, so no tile mixes window and background at either place.
  PaintedWindow window(32, 24, 96, 72, 0xC04020);
  movePointer(50, 60);
  auto recorder = startRecording({"--duration", "1.5", "--fps", "10", "--title", "Recorded"});
  // The window and the pointer may move only after a frame was stored, or the recording could lack
  // their first places.
  ASSERT_TRUE(waitForFrames());
  window.moveTo(160, 120);
  movePointer(200, 150);
  ASSERT_EQ(recorder->waitForExit(), 0) << errorText();
  EXPECT_NE(outputText().find("wrote " + output_ + ": 15 frames (1.5 s at 10 frames/s)"), std::string::npos)
      << outputText();
  struct stat status {};
  ASSERT_EQ(::stat(output_.c_str(), &status), 0);
  // The output starts with the player program, so it has to be executable as well as readable.
  EXPECT_EQ(status.st_mode & 0777, 0755u);
  // One file in total, journals included: neither the temporary file nor its journal may remain
  // beside the output.
  EXPECT_EQ(recordingFiles(true).size(), 1u);

  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->header[0], "Recorded");
  EXPECT_EQ(recording->width, screenWidth);
  EXPECT_EQ(recording->height, screenHeight);
  EXPECT_EQ(recording->framesPerSecond, 10);
  EXPECT_NEAR(static_cast<double>(recording->frames.size()), 15.0, 1.0);
  // 320 / 32 times 240 / 24 makes 100 tiles, and the first frame has to bring them all, as there
  // is no earlier picture to build on.
  ASSERT_EQ(recording->frames[0].tileNumbers.size(), 100u);

  // Every composed frame shows the window at its first place or at its second, in that order; the
  // pointer likewise.
  TileComposer composer(*recording);
  int sceneChanges = 0, pointerChanges = 0;
  bool moved = false, pointerMoved = false;
  for (const ReadBackFrame& frame : recording->frames) {
    ASSERT_TRUE(composer.compose(frame));
    const graphics::Picture& picture = composer.picture();
    // (60, 60) lies inside the window at its first place only and (190, 140) at its second only.
    // Checking both points in each case refuses a frame that shows the window twice, not at all or
    // half moved.
    const bool first = near(rgbOf(picture.at(60, 60)), 0xC04020) && near(rgbOf(picture.at(190, 140)), 0);
    const bool second = near(rgbOf(picture.at(60, 60)), 0) && near(rgbOf(picture.at(190, 140)), 0xC04020);
    ASSERT_TRUE(first || second);
    // The comparison adds 1 whenever the place differs from that of the frame before. A total of
    // exactly 1 with moved true at the end means one switch from first to second and none back.
    sceneChanges += second != moved;
    moved = second;
    const bool pointerFirst = frame.pointer.x == 50 && frame.pointer.y == 60;
    const bool pointerSecond = frame.pointer.x == 200 && frame.pointer.y == 150;
    ASSERT_TRUE(pointerFirst || pointerSecond) << frame.pointer.x << "," << frame.pointer.y;
    pointerChanges += pointerSecond != pointerMoved;
    pointerMoved = pointerSecond;
  }
  EXPECT_EQ(sceneChanges, 1);
  EXPECT_EQ(pointerChanges, 1);
  EXPECT_TRUE(moved);

  // The last frame equals the screen as it is now, pixel for pixel within JPEG's tolerance.
  auto capture = tools::capture::X11Capture::open({});
  ASSERT_TRUE(capture) << capture.error().what;
  tools::capture::GrabbedFrame screen;
  ASSERT_TRUE(capture->grab(screen));
  for (int y = 0; y < screenHeight; ++y) {
    for (int x = 0; x < screenWidth; ++x) {
      const std::uint8_t* pixel = tools::rowOf(screen.pixels, y) + static_cast<std::size_t>(x) * 4;
      // The grabbed pixels take four bytes each, stored as blue, green, red and one unused here,
      // so the bytes are put together in reverse to get 0xRRGGBB.
      const std::uint32_t shown = (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[0];
      ASSERT_TRUE(near(rgbOf(composer.picture().at(x, y)), shown)) << x << "," << y;
    }
  }
}

TEST_F(ScreenRecording, WithoutThePointerEveryFrameHasItOutOfSight) {
  movePointer(50, 60);
  auto recorder = startRecording({"--frames", "3", "--fps", "20", "--no-pointer"});
  ASSERT_EQ(recorder->waitForExit(), 0) << errorText();
  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  // A limit given in frames is exact, unlike one given as a duration, so no tolerance is needed
  // here.
  ASSERT_EQ(recording->frames.size(), 3u);
  for (const ReadBackFrame& frame : recording->frames) {
    EXPECT_EQ(frame.pointer.x, core::pointerOutOfSight.x);
    EXPECT_EQ(frame.pointer.y, core::pointerOutOfSight.y);
  }
  // The first frame as the player shows it is the frame without a mark.
  std::ostringstream out, err;
  const std::string shown = folder_ + "/shown/", unmarked = folder_ + "/unmarked/";
  // Both exports leave out the overlay and stop after frame 1; they differ only in whether the
  // pointer may be drawn. Equal PNG bytes therefore prove that the recorded position puts no part
  // of the mark into the frame.
  ASSERT_EQ(tools::runTaliro({"export", output_, "--no-overlay", "--to", "1", "-o", shown}, out, err), 0)
      << err.str();
  ASSERT_EQ(tools::runTaliro({"export", output_, "--no-overlay", "--no-pointer", "--to", "1", "-o", unmarked},
                             out, err),
            0)
      << err.str();
  EXPECT_EQ(readWholeFile(shown + "1.png"), readWholeFile(unmarked + "1.png"));
}

TEST_F(ScreenRecording, ARateThePlayerCannotKeepIsSaidAndStillRecorded) {
  auto recorder = startRecording({"--frames", "2", "--fps", "30"});
  ASSERT_EQ(recorder->waitForExit(), 0) << errorText();
  // 1000 / 30 is 33 whole milliseconds, and a tick every 33 ms gives about 30.3 frames per second,
  // 1.0 % more than asked. 25 and 40 divide 1000 evenly, into 40 ms and 25 ms. The whole error
  // text is compared, so any further line would fail.
  EXPECT_EQ(errorText(),
            "taliro record: --fps 30: the player's clock ticks every 33 ms, so it plays 1.0 % fast; 25 or 40 "
            "frames/s play exactly\n");
  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->framesPerSecond, 30);
  EXPECT_EQ(recording->frames.size(), 2u);
}

// p on the terminal pauses, SIGUSR1 resumes: the time between has no frames, and the status line says
// so while it lasts.
TEST_F(ScreenRecording, APauseStoresNoFramesAndShowsOnTheStatusLine) {
  constexpr int rate = 20;
  constexpr auto pause = std::chrono::milliseconds(600);
  // Taken before the process starts, so the time measured is longer than the recording and serves
  // as an upper bound.
  const auto started = std::chrono::steady_clock::now();
  // The recorder gets a terminal here instead of the files startTaliro redirects to, because this
  // test types a key and reads the status line.
  TerminalProcess recorder(
      "/bin/sh", {"-c", "unset WAYLAND_DISPLAY XDG_SESSION_TYPE; exec " TALIRO_TOOL_PATH " record -o '" +
                            output_ + "' --player " TALIRO_PLAYER_PATH " --fps " + std::to_string(rate)});
  ASSERT_TRUE(recorder.waitForOutput("frames/s")) << recorder.output();
  recorder.type("p");
  ASSERT_TRUE(recorder.waitForOutput("paused")) << recorder.output();
  std::this_thread::sleep_for(pause);  // the time the pause is to leave out
  ::kill(recorder.pid(), SIGUSR1);
  // The text from before the pause contains "frames/s" too, so the search starts at the length the
  // output has after the signal and finds only a status line written since.
  const std::size_t resumedFrom = recorder.output().size();
  ASSERT_TRUE(waitUntil([&] { return recorder.output().find("frames/s", resumedFrom) != std::string::npos; }))
      << recorder.output();
  ::kill(recorder.pid(), SIGINT);
  ASSERT_EQ(recorder.waitForExit(), 0) << recorder.output();
  // Start-up and shutdown are counted in, the pause is not. A run of 2.6 s in all leaves 2.0 s, so
  // at most 40 frames at 20 per second; frames stored during the pause would push the count
  // towards 52.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started - pause).count();
  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  // At least the frame the status line showed before the pause.
  EXPECT_GE(recording->frames.size(), 1u);
  EXPECT_LE(static_cast<double>(recording->frames.size()), seconds * rate);
}

TEST_F(ScreenRecording, SigintSigtermAndSighupEndWithACompleteFile) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    auto recorder = startRecording({"--region", "160x120+32+24", "--fps", "20"});
    ASSERT_TRUE(waitForFrames());
    ::kill(recorder->pid(), signal);
    // Being stopped by a signal after the first frame counts as a normal end, hence status 0.
    // During the countdown the same signal gives 130.
    ASSERT_EQ(recorder->waitForExit(), 0) << errorText();
    auto recording = readRecordingFile(output_);
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->width, 160);
    EXPECT_EQ(recording->height, 120);
    EXPECT_GE(recording->frames.size(), 1u);
    EXPECT_FALSE(recording->frames.back().pictures.empty());  // the last frame counts
    EXPECT_EQ(recordingFiles(true).size(), 1u);
    // waitForFrames wants exactly one file whose name starts with "recording". If this one stayed,
    // the next round would see two and wait in vain.
    fs::remove(output_);
  }
}

TEST_F(ScreenRecording, AClosingWindowEndsTheRecordingWithItsFramesKept) {
  // Held by pointer so that the test can destroy the window in the middle of the recording.
  auto window = std::make_unique<PaintedWindow>(64, 48, 100, 60, 0x2080C0);
  auto recorder = startRecording({"--window", std::to_string(window->id()), "--fps", "20"});
  ASSERT_TRUE(waitForFrames());
  window.reset();
  ASSERT_EQ(recorder->waitForExit(), 0) << errorText();
  EXPECT_NE(errorText().find("taliro record: the window closed; the recording ends after "),
            std::string::npos)
      << errorText();
  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->width, 100);
  EXPECT_EQ(recording->height, 60);
  TileComposer composer(*recording);
  ASSERT_TRUE(composer.compose(recording->frames[0]));
  // The frame has the size of the window, so coordinates count from the window's corner: (50, 30)
  // is the middle of 100x60, wherever the window stood on the screen.
  EXPECT_TRUE(near(rgbOf(composer.picture().at(50, 30)), 0x2080C0));
}

TEST_F(ScreenRecording, AFileSizeLimitBeforeTheFirstFrameGivesOneErrorAndNoFile) {
  // The player alone fits under the limit (in 512-byte blocks); the first frames do not.
  const std::uintmax_t blocks = fs::file_size(TALIRO_PLAYER_PATH) / 512 + 8;
  PaintedWindow noise(0, 0, screenWidth, screenHeight, 0x808080);
  // Many narrow bars of different colours and heights make the tiles compress badly, so the first
  // frames outgrow the few blocks left above the player.
  for (int i = 0; i < 40; ++i) noise.fill(i * 8, (i * 37) % 200, 5, 30, 0x10000u * (i * 6) + 0x3070u * i);
  // The limit is set in the shell and survives exec, so it applies to the recorder alone and not
  // to the test program.
  auto recorder = startRecording({"--duration", "1"}, "ulimit -f " + std::to_string(blocks) + "; ");
  // Crossing the file size limit raises SIGXFSZ, which kills a process by default. An exit status
  // with a message shows that the recorder met it as a failed write instead. The status is 2
  // because no frame was kept; a disk that fills later gives 1.
  ASSERT_EQ(recorder->waitForExit(), 2);
  EXPECT_EQ(errorText(), "taliro record: " + output_ + ": no room left on its disk (File too large)\n");
  EXPECT_TRUE(recordingFiles(true).empty());
  EXPECT_TRUE(outputText().empty());
}

TEST_F(ScreenRecording, AStopDuringTheCountdownWritesNothing) {
  // Twenty seconds leave ample time for the signal to arrive while the countdown still runs.
  auto recorder = startRecording({"--countdown", "20"});
  // The temporary file is made before the countdown starts.
  ASSERT_TRUE(waitUntil([&] { return recordingFiles().size() == 1; }));
  ::kill(recorder->pid(), SIGINT);
  // 130 is the shell's convention for an end by SIGINT: 128 plus signal number 2.
  ASSERT_EQ(recorder->waitForExit(), 130);
  EXPECT_EQ(errorText(), "taliro record: stopped before the first frame; nothing was written\n");
  EXPECT_TRUE(recordingFiles(true).empty());
}

// Without a portal to reach, the one line says what was found and what --backend x11 would record.
TEST_F(ScreenRecording, OnAWaylandDesktopXWaylandsRootIsRecordedOnlyWhenAskedFor) {
  // An address that leads nowhere keeps the recorder from reaching the session bus of the desktop
  // the tests are started from, which could open a real dialog.
  const std::string noBus = "export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus; ";
  // Either variable alone is enough to be taken for a Wayland desktop, and the message repeats the
  // one that was found.
  for (const std::string wayland : {"WAYLAND_DISPLAY=wayland-9", "XDG_SESSION_TYPE=wayland"}) {
    auto refused = startRecording({"--frames", "2"}, noBus + "export " + wayland + "; ");
    ASSERT_EQ(refused->waitForExit(), 2) << wayland;
    EXPECT_EQ(errorText(),
              "taliro record: cannot reach the desktop's session bus (No such file or directory); this is "
              "a Wayland desktop (" +
                  wayland +
                  "), where --backend x11 records XWayland's root window instead, which shows the X "
                  "programs only and black where Wayland windows are\n");
    EXPECT_TRUE(recordingFiles(true).empty());
  }
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } xOnly[] = {
      {{"--display", ":0"}, "--display names an X display; it needs --backend x11"},
      {{"--window", "0x400001"},
       "--window ID names an X window; on the screencast portal, --window pick lets the desktop's dialog "
       "offer "
       "the windows"},
  };
  for (const auto& row : xOnly) {
    auto refused = startRecording(row.arguments, "export WAYLAND_DISPLAY=wayland-9; ");
    ASSERT_EQ(refused->waitForExit(), 2) << row.message;
    EXPECT_EQ(errorText(), "taliro record: " + row.message + "\n");
  }
  // Naming the backend overrides the Wayland variable: the run succeeds against the X server, with
  // no bus involved.
  auto asked = startRecording({"--frames", "2", "--backend", "x11"}, "export WAYLAND_DISPLAY=wayland-9; ");
  ASSERT_EQ(asked->waitForExit(), 0) << errorText();
  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->frames.size(), 2u);
}

TEST_F(ScreenRecording, WhatCannotBeRecordedIsSaidBeforeAnythingIsWritten) {
  // The numbers sit just outside what is accepted: 200 + 200 is beyond the width of 320 and 100 +
  // 200 beyond the height of 240, and 9 is one short of the smallest frame side.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } rows[] = {
      {{"--region", "200x200+200+100"}, "--region 200x200+200+100 reaches beyond the 320x240 screen"},
      {{"--region", "9x50+0+0"}, "the frame is 9x50; a frame must be at least 10x10 pixels"},
      {{"--window", "0x7fffff"}, "there is no window 0x7fffff"},
      {{"--window", "pick"},
       "--window pick is for the screencast portal's dialog; on X give the window's id"},
      {{"--display", ":9999"}, "cannot connect to the X display :9999"},
      {{"--fps", "100"}, "--fps needs a whole number from 1 to 60; try taliro record --help"},
  };
  for (const auto& row : rows) {
    auto recorder = startRecording(row.arguments);
    ASSERT_EQ(recorder->waitForExit(), 2) << row.message;
    EXPECT_NE(errorText().find("taliro record: " + row.message), std::string::npos) << errorText();
    // Checked after every row, so an argument error must leave neither a temporary file nor a
    // journal behind.
    EXPECT_TRUE(recordingFiles(true).empty());
  }
}

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

// Calls the command inside the test process and collects its output in streams, so out.txt and
// err.txt still hold what the last started recorder wrote.
CommandRun runInProcess(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = tools::runTaliro(arguments, out, err);
  return {status, out.str(), err.str()};
}

// A recording `taliro info` finds nothing wrong with.
void expectPlaysCleanly(const std::string& path) {
  const CommandRun info = runInProcess({"info", path});
  EXPECT_EQ(info.status, 0) << info.out << info.err;
  // The status is checked as well as the sentence, and both streams are shown when it fails,
  // because info reports what it finds in its output.
  EXPECT_NE(info.out.find("it plays cleanly"), std::string::npos) << info.out;
}

// Noise changes every tile of every frame, so that the frames are large and the disk fills fast.
void paintNoise(PaintedWindow& window, std::mt19937& random) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(screenWidth) * screenHeight);
  // The mask keeps the three colour bytes and clears the top one, so the values fit the 0xRRGGBB
  // form used for painting.
  for (std::uint32_t& pixel : pixels) pixel = random() & 0xFFFFFF;
  window.put(0, 0, screenWidth, screenHeight, pixels);
}

TEST_F(ScreenRecording, AFullDiskEndsTheTakeWithTheFramesThatFit) {
  const std::string disk = folder_ + "/disk";
  fs::create_directory(disk);
  // Room for the player and a few frames of noise.
  const std::string size = "size=" + std::to_string(fs::file_size(TALIRO_PLAYER_PATH) + 600 * 1024);
  // Mounting needs privileges, so without them the test is skipped and not failed.
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, size.c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); it needs root";
  }
  // Declared before the window and the recorder, so it is destroyed after them, and before the
  // fixture's destructor removes the folder that holds the mount point. MNT_DETACH lets the
  // unmount succeed even while something still has a file open there. It runs on a failed
  // assertion too, since that returns from the test.
  struct Unmount {
    std::string path;
    ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
  } unmount{disk};
  // Only the recording goes to the small disk. out.txt and err.txt stay in folder_, so the message
  // about the full disk can still be written.
  output_ = disk + "/recording";
  PaintedWindow noise(0, 0, screenWidth, screenHeight, 0x808080);
  // A fixed seed paints the same sequence of noise in each run.
  std::mt19937 random(7);
  auto recorder = startRecording({"--duration", "20", "--fps", "20"});
  std::optional<int> status;
  // Repaints until the recorder ends, waiting 10 ms for it each time, so new noise keeps coming.
  // If it never ends in 2000 rounds, status stays empty and the assertion below fails instead of
  // hanging.
  for (int i = 0; i < 2000 && !status; ++i) {
    paintNoise(noise, random);
    status = recorder->waitForExit(std::chrono::milliseconds(10));
  }
  // Status 1 stands for a take that was cut short but kept, apart from 0 for a full one and 2 for
  // none.
  ASSERT_EQ(status, 1) << errorText();
  std::smatch kept;
  // The match results point into the string they were taken from, so the text needs a name that
  // outlives kept.
  const std::string said = errorText();
  // regex_match has to cover the entire text, so a second error line would fail. The inner
  // brackets capture the number of frames, which is compared with the file below.
  ASSERT_TRUE(std::regex_match(said, kept,
                               std::regex("taliro record: " + output_ +
                                          ": no room left on its disk \\(No space left on device\\); kept "
                                          "[0-9]+\\.[0-9] s \\(([0-9]+) frames?\\)\n")))
      << said;
  auto recording = readRecordingFile(output_);
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->frames.size(), std::stoul(kept[1]));
  EXPECT_GE(recording->frames.size(), 2u);
  expectPlaysCleanly(output_);
  // The disk itself is counted, as recordingFiles looks only in folder_: the recording must be
  // alone there, without temporary file or journal.
  EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 1);
}

// SIGKILL (a crash or a power loss as far as the file is concerned) at random moments of 20 takes, four
// at a time: each leftover becomes a recording that plays cleanly and holds every frame up to a second
// before the kill at least.
TEST_F(ScreenRecording, ATakeKilledAtAnyMomentIsRecoveredUpToASecondBeforeTheKill) {
  constexpr int framesPerSecond = 20;
  // Different in each run, so that the kills fall at new moments; the failure messages print it so
  // that the same delays can be drawn again.
  const auto seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMilliseconds(100, 1600);
  PaintedWindow window(32, 24, 64, 48, 0x20A040);
  using Clock = std::chrono::steady_clock;
  struct Take {
    std::string output;
    std::unique_ptr<ChildProcess> recorder;
    // Holds the planned moment first and the actual one after the kill.
    Clock::time_point killAt;
    Clock::time_point firstFrame;
  };
  for (int round = 0; round < 5; ++round) {
    std::vector<Take> takes(4);
    // All four recorders are started before any is waited for, so that they run side by side. They
    // bypass startTaliro, whose two output files serve one run at a time.
    for (std::size_t i = 0; i < takes.size(); ++i) {
      takes[i].output = folder_ + "/take" + std::to_string(round) + "-" + std::to_string(i);
      takes[i].recorder = std::make_unique<ChildProcess>(
          TALIRO_TOOL_PATH,
          std::vector<std::string>{"record", "-o", takes[i].output, "--player", TALIRO_PLAYER_PATH, "--fps",
                                   std::to_string(framesPerSecond)});
    }
    for (Take& take : takes) {
      // The first frame is in the journal as soon as the second is taken.
      ASSERT_TRUE(waitUntil([&] {
        for (const std::string& leftover : leftoversOf(take.output)) {
          if (readWholeFile(leftover + ".journal").find("\nframe ") != std::string::npos) return true;
        }
        return false;
      })) << "seed "
          << seed;
      // This is when the journal was seen to hold a frame, somewhat after that frame was taken, so
      // the time computed from it does not overstate the recording before this point.
      take.firstFrame = Clock::now();
      take.killAt = take.firstFrame + std::chrono::milliseconds(delayMilliseconds(random));
    }
    for (Take& take : takes) {
      // The takes are killed in list order, not by time. If take 0 is due at 1500 ms and take 1 at
      // 200 ms, the second wait returns at once and take 1 dies late, which is why killAt is then
      // set to the real time.
      std::this_thread::sleep_until(take.killAt);
      ::kill(take.recorder->pid(), SIGKILL);
      take.killAt = Clock::now();
      // Waits until the killed process is gone, so that nobody holds or writes the leftover when
      // it is recovered.
      take.recorder->waitForExit();
    }
    if (round == 0) {
      // A take left beside the output is named, with how to recover it, when recording starts there.
      const std::string leftover = leftoversOf(takes[0].output).at(0);
      // The new recording uses the same output name and finishes, yet the old leftover must
      // survive it: the loop below still expects exactly one for this take.
      auto again =
          startTaliro({"record", "-o", takes[0].output, "--player", TALIRO_PLAYER_PATH, "--frames", "1"});
      ASSERT_EQ(again->waitForExit(), 0) << errorText();
      EXPECT_EQ(errorText(), "taliro record: " + leftover +
                                 " holds a take that was cut off; \"taliro recover " + leftover +
                                 "\" makes a recording of it\n");
    }
    for (const Take& take : takes) {
      const std::vector<std::string> leftovers = leftoversOf(take.output);
      ASSERT_EQ(leftovers.size(), 1u) << "seed " << seed;
      // The ending has nine letters where a temporary name has six characters, so the result is
      // not mistaken for a leftover of the same take.
      const std::string recovered = take.output + ".recovered";
      const CommandRun recover = runInProcess({"recover", leftovers[0], "-o", recovered});
      ASSERT_EQ(recover.status, 0) << recover.err << " seed " << seed;
      expectPlaysCleanly(recovered);
      auto recording = readRecordingFile(recovered);
      ASSERT_TRUE(recording);
      const double lived = std::chrono::duration<double>(take.killAt - take.firstFrame).count();
      // A take killed 1.4 s after its first frame must hold at least 0.4 * 20 = 8 frames. Under
      // one second the bound is negative and any count passes, so such a take is checked only for
      // being recoverable and playing.
      EXPECT_GE(static_cast<double>(recording->frames.size()), (lived - 1.0) * framesPerSecond)
          << "killed " << lived << " s after the first frame; seed " << seed;
      // Recovery has to remove both the leftover and its journal once the new recording is
      // written, or the next start at this output would name the take again.
      EXPECT_TRUE(leftoversOf(take.output).empty());
      EXPECT_FALSE(fs::exists(leftovers[0] + ".journal"));
    }
  }
}

}  // namespace
}  // namespace taliro::test
