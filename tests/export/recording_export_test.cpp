/*
 * Runs exportRecording on small made-up recordings and holds its output against the pictures the
 * player draws for the same input. Most tests build a recording, take the player's pictures as the
 * reference, export into a ScratchFolder, then read the result back with decodeAll for a video or
 * readFrameFile for a PNG sequence. GIF and PNG output must match exactly, MP4 and WebM within
 * lossyTolerance. The tests of passwords, stopping and refusals look at the error or summary
 * instead, and at the folder, where no output may be left.
 */
#include "taliro/export/recording_export.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/container_format.h"
#include "export/export_fixtures.h"

#include "taliro/pack/frame_files.h"

namespace taliro::tools {
namespace {

using video::test::decodeAll;
using video::test::lossyTolerance;
using video::test::meanDifference;
using video::test::ScratchFolder;

// The decoded frames show these player pictures (frame numbers from 1), within tolerance.
void expectFrames(const std::vector<video::test::DecodedFrame>& decoded, const std::vector<RgbImage>& player,
                  const std::vector<int>& frameNumbers, double tolerance) {
  // A failed ASSERT leaves only this helper, but that is enough to keep the loop from indexing
  // past the end of frameNumbers.
  ASSERT_EQ(decoded.size(), frameNumbers.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    // Frame numbers start at 1 and the vector at 0. Each number must lie between 1 and
    // player.size(), since operator[] does not check.
    const RgbImage& want = player[frameNumbers[i] - 1];
    // The player's size is passed rather than the decoded one, because a video of odd-sided frames
    // is padded: 61 x 41 comes back as 62 x 42.
    EXPECT_LE(meanDifference(decoded[i].image, want, want.width, want.height), tolerance) << "slot " << i;
  }
}

struct ContainerCase {
  const char* name;
  // Largest mean difference accepted for a frame; 0.0 asks for identical pixels.
  double tolerance;
};

// Each kind of output holds every frame of the recording, at its rate and size, and shows what the
// player shows.
TEST(RecordingExportTest, EveryContainerHoldsThePlayersFrames) {
  // The numbers expected below, 6 frames at 10 a second and 60 x 40 pixels, come from the defaults
  // of this fixture, so changing those breaks this test.
  const std::string input = test::recordingFile({});
  const std::vector<RgbImage> player = test::playerPictures(input);
  // GIF stores palette pixels without loss, so tolerance 0 holds as long as the fixture's pictures
  // have few enough colours for its palettes.
  for (const ContainerCase& c : {ContainerCase{"out.mp4", lossyTolerance},
                                 ContainerCase{"out.webm", lossyTolerance}, ContainerCase{"out.gif", 0.0}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    auto summary = exportRecording({.inputPath = input, .outputPath = folder / c.name});
    ASSERT_TRUE(summary) << summary.error().what;
    EXPECT_EQ(summary->frameCount, 6);
    EXPECT_EQ(summary->framesPerSecond, 10);
    const auto decoded = decodeAll(folder / c.name);
    // Must stay an ASSERT ahead of the lines below, which index slots 0 and 5 directly.
    ASSERT_EQ(decoded.size(), 6u);
    EXPECT_EQ(decoded[0].image.width, 60);
    EXPECT_EQ(decoded[0].image.height, 40);
    // At 10 frames a second slot 5 starts at 5 x 100,000 microseconds. The slack of one
    // millisecond covers containers with coarser timestamps.
    EXPECT_NEAR(decoded[5].time.startMicros, 500'000, 1'000);
    expectFrames(decoded, player, {1, 2, 3, 4, 5, 6}, c.tolerance);
  }
}

TEST(RecordingExportTest, PictureSequenceIsThePlayersFramesExactly) {
  const std::string input = test::recordingFile({.width = 45, .height = 27, .frameCount = 3});
  const std::vector<RgbImage> player = test::playerPictures(input);
  ScratchFolder folder;
  // The trailing slash asks for a folder of pictures named 1.png, 2.png and so on, without leading
  // zeros.
  auto summary = exportRecording({.inputPath = input, .outputPath = folder / "frames/"});
  ASSERT_TRUE(summary) << summary.error().what;
  for (int n = 1; n <= 3; ++n) {
    auto image = readFrameFile(folder / ("frames/" + std::to_string(n) + ".png"));
    ASSERT_TRUE(image) << image.error().what;
    EXPECT_EQ(meanDifference(*image, player[n - 1], 45, 27), 0.0) << n;
  }
}

struct RangeCase {
  const char* what;
  // Holds only the rate and range under test; the loop fills in the paths.
  ExportOptions options;
  std::vector<int> frames;  // the recording's frame numbers in the video, in order
};

// --fps repeats or drops frames on time; --from and --to take frame numbers or times.
TEST(RecordingExportTest, RateAndRangeChooseTheFrames) {
  const std::string input = test::recordingFile({.frameCount = 6});
  const std::vector<RgbImage> player = test::playerPictures(input);
  using video::RangePoint;
  // The recording runs at 10 frames a second, so frame n starts at (n - 1) x 0.1 s. At half the
  // rate the slots fall at 0, 0.2 and 0.4 s and show frames 1, 3 and 5. A frame number in to is
  // included, but a time is an exclusive end: 0.2 s keeps the frames starting at 0 and 0.1 s and
  // leaves out frame 3, which starts right there. Times are in microseconds.
  const RangeCase cases[] = {
      {"twice the rate", {.framesPerSecond = 20}, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
      {"half the rate", {.framesPerSecond = 5}, {1, 3, 5}},
      {"frames 2 to 4",
       {.from = RangePoint{RangePoint::Kind::frame, 2}, .to = RangePoint{RangePoint::Kind::frame, 4}},
       {2, 3, 4}},
      {"from 0.3 s to the end", {.from = RangePoint{RangePoint::Kind::time, 300'000}}, {4, 5, 6}},
      {"up to 0.2 s", {.to = RangePoint{RangePoint::Kind::time, 200'000}}, {1, 2}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    ExportOptions options = c.options;
    options.inputPath = input;
    // A lossless format lets the comparison demand exact pixels, so a neighbouring frame in the
    // wrong slot cannot pass as compression noise. The rates 5, 10 and 20 also give whole
    // hundredths of a second, the unit of GIF delays.
    options.outputPath = folder / "out.gif";
    auto summary = exportRecording(options);
    ASSERT_TRUE(summary) << summary.error().what;
    EXPECT_EQ(summary->frameCount, static_cast<std::int64_t>(c.frames.size()));
    expectFrames(decodeAll(options.outputPath), player, c.frames, 0.0);
  }
}

TEST(RecordingExportTest, ScalesAndPadsOddSides) {
  const std::string input = test::recordingFile({.width = 61, .height = 41, .frameCount = 2});
  ScratchFolder folder;
  auto half = exportRecording(
      {.inputPath = input, .outputPath = folder / "half.mp4", .scale = video::ScaleOption{std::nullopt, 50}});
  ASSERT_TRUE(half) << half.error().what;
  EXPECT_EQ(half->width, 32);  // 30.5 rounds to 31, padded to even
  // Half of 41 is 20.5, which rounds to 21 and is padded to 22.
  EXPECT_EQ(half->height, 22);
  auto odd = exportRecording({.inputPath = input, .outputPath = folder / "odd.webm"});
  ASSERT_TRUE(odd) << odd.error().what;
  const auto decoded = decodeAll(folder / "odd.webm");
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0].image.width, 62);
  EXPECT_EQ(decoded[0].image.height, 42);
  const std::vector<RgbImage> player = test::playerPictures(input);
  // Only the last frame is compared, over the player's 61 x 41 pixels, so the padding column and
  // row do not count.
  expectFrames({decoded.back()}, player, {2}, lossyTolerance);
}

// Without the overlay the caption and the counter never enter a frame; without the pointer its mark is
// gone and the panel under it shows.
TEST(RecordingExportTest, LeavesOutThePointerAndTheOverlay) {
  const std::string input =
      test::recordingFile({.width = 300, .height = 200, .frameCount = 2, .caption = "Hi"});
  const RgbImage full = test::playerPictures(input).back();
  const RgbImage bare = test::playerPictures(input, {.overlay = false, .pointer = false}).back();
  ScratchFolder folder;
  auto summary = exportRecording(
      {.inputPath = input, .outputPath = folder / "bare/", .pointer = false, .overlay = false});
  ASSERT_TRUE(summary) << summary.error().what;
  auto exported = readFrameFile(folder / "bare/2.png");
  ASSERT_TRUE(exported) << exported.error().what;
  EXPECT_EQ(meanDifference(*exported, bare, 300, 200), 0.0);
  // Shows that the player's two pictures really differ. If the fixture drew no caption, counter or
  // pointer, the exact match above would prove nothing.
  EXPECT_GT(meanDifference(*exported, full, 300, 200), 0.0);
  // The caption is red, the counter sits on blue, the pointer mark is pale cyan; the recording's own
  // pixels are grey and the tiles' colours.
  const auto count = [](const RgbImage& image, auto&& matches) {
    int found = 0;
    // Scans only the top left 100 x 70 pixels, three bytes each, so the image must be at least
    // that large.
    for (int y = 0; y < 70; ++y) {
      for (int x = 0; x < 100; ++x) found += matches(image.row(y) + x * 3) ? 1 : 0;
    }
    return found;
  };
  const auto red = [](const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  const auto blue = [](const unsigned char* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; };
  // The limit on red keeps white out, which would pass the other two tests.
  const auto cyan = [](const unsigned char* p) { return p[0] < 230 && p[1] > 200 && p[2] > 200; };
  // The full picture must contain each colour in the scanned corner, or the zero counts below
  // would hold for the wrong reason.
  EXPECT_GT(count(full, red), 20);
  EXPECT_GT(count(full, blue), 20);
  EXPECT_GT(count(full, cyan), 20);
  EXPECT_EQ(count(*exported, red), 0);
  EXPECT_EQ(count(*exported, blue), 0);
  EXPECT_EQ(count(*exported, cyan), 0);
}

TEST(RecordingExportTest, AsksForTheViewingPassword) {
  const std::string input = test::recordingFile({.frameCount = 2, .password = "s3cret"});
  ScratchFolder folder;
  const std::string output = folder / "out.gif";
  // With neither a password nor an askPassword hook the export cannot go on, and the message has
  // to name the option that supplies one.
  auto none = exportRecording({.inputPath = input, .outputPath = output});
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().what.find("--password-file"), std::string::npos) << none.error().what;
  // Differs from the right password only in case.
  auto wrong = exportRecording({.inputPath = input, .outputPath = output, .password = "S3CRET"});
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().what, input + ": wrong password");
  EXPECT_EQ(wrong.error().what.find("s3cret"), std::string::npos);
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
  int asked = 0;
  // No password in the options this time, so the hook is called, and one right answer must do for
  // the whole export.
  auto given = exportRecording({.inputPath = input, .outputPath = output}, {.askPassword = [&] {
                                 ++asked;
                                 return std::optional<std::string>("s3cret");
                               }});
  ASSERT_TRUE(given) << given.error().what;
  EXPECT_EQ(asked, 1);
}

// A stop between frames leaves no output and no temporary file.
TEST(RecordingExportTest, StoppingLeavesNothing) {
  const std::string input = test::recordingFile({.frameCount = 6});
  for (const char* name : {"out.mp4", "frames/"}) {
    ScratchFolder folder;
    std::int64_t written = 0;
    // The two hooks work together through written: onFrame records the progress and stopRequested
    // turns true once three of the six frames are done, so the stop falls in the middle of the
    // export.
    auto summary = exportRecording({.inputPath = input, .outputPath = folder / name},
                                   {.stopRequested = [&] { return written >= 3; },
                                    .onFrame =
                                        [&](const Progress& progress) {
                                          written = static_cast<std::int64_t>(progress.frames);
                                          EXPECT_EQ(progress.totalFrames, 6u);
                                        }});
    ASSERT_TRUE(summary) << summary.error().what;
    // A requested stop counts as a successful result with interrupted set, not as an error.
    EXPECT_TRUE(summary->interrupted);
    EXPECT_EQ(folder.names(), std::vector<std::string>{}) << name;
  }
}

TEST(RecordingExportTest, RefusesWhatItCannotExport) {
  ScratchFolder folder;
  const std::string good = test::recordingFile({.frameCount = 2});
  const std::string stopped = test::recordingFile({.framesPerSecond = 0});
  const std::string notRecording = folder / "notes.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // export reads it.
  std::ofstream(notRecording) << "no recording here";
  // Frame 3 has no pointer entry: the player stops there with its error box.
  std::string cut = test::recordingBytes({.frameCount = 3});
  // Cuts from the last separator on, which leaves frames 1 and 2 whole. That is why the message
  // can offer --to 2.
  cut.resize(cut.rfind(core::frameSeparator));
  const std::string brokenFrame = taliro::test::writePlayableRecording(cut, "broken");
  struct Refusal {
    ExportOptions options;
    // A part of the message, searched for with find, so the wording around it may change.
    std::string says;
  };
  // Every row must fail for its own reason alone, so the rest of its options stay valid. The last
  // one asks for frame 3 of a recording that has two.
  const Refusal refusals[] = {
      {{.inputPath = notRecording, .outputPath = folder / "a.mp4"}, notRecording + " is not a recording"},
      {{.inputPath = folder / "missing", .outputPath = folder / "a.mp4"}, folder / "missing"},
      {{.inputPath = stopped, .outputPath = folder / "a.mp4"}, "never plays"},
      {{.inputPath = brokenFrame, .outputPath = folder / "a.mp4"}, "frame 3: "},
      {{.inputPath = brokenFrame, .outputPath = folder / "a.mp4"}, "(--to 2 exports the frames before it)"},
      {{.inputPath = good, .outputPath = folder / "a.avi"}, "does not say which kind of video"},
      {{.inputPath = good, .outputPath = folder / "a.gif", .crf = 20}, "--crf does not apply to gif"},
      {{.inputPath = good, .outputPath = folder / "a.mp4", .crf = 60}, "--crf runs from 0 (best) to 51"},
      {{.inputPath = good, .outputPath = folder / "a.mp4", .crf = 20, .quality = 50}, "say the same thing"},
      {{.inputPath = good, .outputPath = folder / "a.webm", .quality = 0}, "--quality runs from 1 to 100"},
      {{.inputPath = good, .outputPath = folder / "a.gif", .framesPerSecond = 60}, "--fps runs from 1 to 50"},
      {{.inputPath = good,
        .outputPath = folder / "a.mp4",
        .from = video::RangePoint{video::RangePoint::Kind::frame, 3}},
       "the range holds no frames"},
  };
  for (const Refusal& refusal : refusals) {
    auto summary = exportRecording(refusal.options);
    ASSERT_FALSE(summary) << refusal.says;
    EXPECT_NE(summary.error().what.find(refusal.says), std::string::npos) << summary.error().what;
  }
  // Only the text file written by the test itself remains, so no refusal left output behind, not
  // even the recording that breaks at frame 3.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"notes.txt"});
}

}  // namespace
}  // namespace taliro::tools
