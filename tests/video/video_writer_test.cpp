#include "taliro/video/video_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <thread>

#include "taliro/pack/frame_files.h"
#include "video/video_fixtures.h"

namespace taliro::tools::video {
namespace {

using test::decodeAll;
using test::DecodedFrame;
using test::lossyTolerance;
using test::meanDifference;
using test::ScratchFolder;
using test::screenFrame;
using test::settingsFor;
using test::writeVideo;

// The size written and the size expected in the file differ where an odd side is padded, as 45 x
// 27 becomes 46 x 28.
struct ContainerCase {
  VideoFormat format;
  const char* name;
  std::int32_t width;
  std::int32_t height;
  std::int32_t codedWidth;
  std::int32_t codedHeight;
  double tolerance;  // mean absolute difference of a decoded frame from what was written
};

class ContainerTest : public ::testing::TestWithParam<ContainerCase> {};

// Every container: the frames written are the frames read back, at the rate and (padded) size asked.
TEST_P(ContainerTest, HoldsEveryFrameAtItsRateAndSize) {
  const ContainerCase& c = GetParam();
  ScratchFolder folder;
  const std::string path = folder / c.name;
  constexpr int frameCount = 7;
  constexpr int fps = 10;
  ASSERT_EQ(writeVideo(path, settingsFor(c.format, c.width, c.height, fps), frameCount), "");

  const std::vector<DecodedFrame> frames = decodeAll(path);
  // Stops here on a wrong count, as front() and the indexing below need all 7 frames.
  ASSERT_EQ(frames.size(), std::size_t{frameCount});
  EXPECT_EQ(frames.front().image.width, c.codedWidth);
  EXPECT_EQ(frames.front().image.height, c.codedHeight);
  for (int n = 0; n < frameCount; ++n) {
    EXPECT_NEAR(frames[n].time.startMicros, n * 100'000, 1'000) << "frame " << n;
  }
  for (int n : {0, frameCount - 1})
    test::expectShowsFrame(frames[n].image, c.width, c.height, n, c.tolerance);
  EXPECT_EQ(folder.names(), std::vector<std::string>{c.name}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ContainerTest,
    ::testing::Values(ContainerCase{VideoFormat::mp4, "out.mp4", 64, 48, 64, 48, lossyTolerance},
                      ContainerCase{VideoFormat::mkv, "out.mkv", 64, 48, 64, 48, lossyTolerance},
                      ContainerCase{VideoFormat::webm, "out.webm", 64, 48, 64, 48, lossyTolerance},
                      // Fewer than 256 colours: GIF keeps them exactly.
                      ContainerCase{VideoFormat::gif, "out.gif", 64, 48, 64, 48, 0.0},
                      // Odd sides: 4:2:0 codecs get one more column and row, GIF does not need them.
                      ContainerCase{VideoFormat::mp4, "odd.mp4", 45, 27, 46, 28, lossyTolerance},
                      ContainerCase{VideoFormat::webm, "odd.webm", 45, 27, 46, 28, lossyTolerance},
                      ContainerCase{VideoFormat::gif, "odd.gif", 45, 27, 45, 27, 0.0}),
    [](const auto& info) {
      std::string name = info.param.name;
      // gtest allows only letters, digits and underscores in these names, so out.mp4 becomes
      // out_mp4; names must also differ from row to row.
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

// The padding repeats the edge it continues: the extra column and row look like the last real ones.
TEST(VideoWriterTest, PadsOddSidesWithTheirEdge) {
  ScratchFolder folder;
  const std::string path = folder / "odd.mp4";
  auto writer = VideoWriter::create(path, settingsFor(VideoFormat::mp4, 25, 15, 10));
  ASSERT_TRUE(writer);
  RgbImage frame = screenFrame(25, 15, 0);
  test::fill(frame, 22, 0, 3, 15, {250, 250, 0});  // a yellow right edge
  // Drawn after the yellow, so the corner is black. Row 5, checked below, meets only the yellow
  // edge, and column 8 only the black one.
  test::fill(frame, 0, 12, 25, 3, {0, 0, 0});      // a black bottom edge
  ASSERT_FALSE((*writer)->write(test::pixelsOf(frame)));
  EXPECT_EQ((*writer)->codedWidth(), 26);
  EXPECT_EQ((*writer)->codedHeight(), 16);
  ASSERT_FALSE((*writer)->finish());
  const auto frames = decodeAll(path);
  ASSERT_EQ(frames.size(), 1u);
  const RgbImage& decoded = frames[0].image;
  for (int channel = 0; channel < 3; ++channel) {
    // Column 25 and row 15 are padding, column 24 and row 14 the last written ones; 24 levels
    // leave room for codec loss.
    EXPECT_NEAR(decoded.row(5)[25 * 3 + channel], decoded.row(5)[24 * 3 + channel], 24)
        << "right, " << channel;
    EXPECT_NEAR(decoded.row(15)[8 * 3 + channel], decoded.row(14)[8 * 3 + channel], 24)
        << "bottom, " << channel;
  }
  // Two similar pixels could both be wrong, so the red level is checked too: yellow was written
  // with 250, black with 0.
  EXPECT_GT(decoded.row(5)[25 * 3], 200) << "the padding is yellow, not black";
  EXPECT_LT(decoded.row(15)[8 * 3], 40) << "the padding is black, not the window";
}

TEST(VideoWriterTest, ScalesToTheVideoSize) {
  ScratchFolder folder;
  const std::string path = folder / "half.mp4";
  VideoSettings settings = settingsFor(VideoFormat::mp4, 80, 60, 10);
  // Only the output size changes: frames are still drawn and passed in at 80 x 60. Not every edge
  // halves exactly, as the window's top is row 7 of 60 but row 3 of 30, hence the doubled
  // tolerance below.
  settings.width = 40;
  settings.height = 30;
  ASSERT_EQ(writeVideo(path, settings, 2), "");
  const auto frames = decodeAll(path);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].image.width, 40);
  EXPECT_EQ(frames[0].image.height, 30);
  // The half-size frame is the full one made smaller; edges that fall between pixels blur.
  test::expectShowsFrame(frames[0].image, 40, 30, 0, 2 * lossyTolerance);
}

std::size_t threadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

// A video known to hold one frame sets up no threads for frames that never come (one encoding thread of
// its own only), and shows the same picture.
TEST(VideoWriterTest, AOneFrameVideoStartsNoCodecThreads) {
  struct OneFrameCase {
    VideoFormat format;
    const char* name;
    const char* decoded;
  };
  for (const auto& [format, name, decoded] : {OneFrameCase{VideoFormat::mp4, "one.mp4", "one.mp4"},
                                              OneFrameCase{VideoFormat::pngSequence, "one/", "one/1.png"}}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    const std::string path = folder / name;
    VideoSettings settings = settingsFor(format, 320, 240, 10);
    settings.frameCount = 1;
    // ThreadSanitizer's runtime starts a thread of its own with the process's first new thread.
    std::thread([] {}).join();
    const std::size_t before = threadsOfThisProcess();
    auto writer = VideoWriter::create(path, settings);
    ASSERT_TRUE(writer) << writer.error().what;
    EXPECT_EQ(threadsOfThisProcess(), before + 1);
    ASSERT_FALSE((*writer)->write(test::pixelsOf(screenFrame(320, 240, 0))));
    ASSERT_FALSE((*writer)->finish());
    if (format == VideoFormat::pngSequence) {
      auto picture = readFrameFile(folder / decoded);
      ASSERT_TRUE(picture) << picture.error().what;
      test::expectShowsFrame(*picture, 320, 240, 0, 0.0);
    } else {
      const auto frames = decodeAll(folder / decoded);
      ASSERT_EQ(frames.size(), 1u);
      test::expectShowsFrame(frames[0].image, 320, 240, 0, lossyTolerance);
    }
  }
}

TEST(VideoWriterTest, RepeatedFramesTakeSlotsOfTheirOwn) {
  ScratchFolder folder;
  const std::string path = folder / "repeat.webm";
  auto writer = VideoWriter::create(path, settingsFor(VideoFormat::webm, 40, 30, 5));
  ASSERT_TRUE(writer);
  ASSERT_FALSE((*writer)->write(test::pixelsOf(screenFrame(40, 30, 0))));
  ASSERT_FALSE((*writer)->repeatLast());
  ASSERT_FALSE((*writer)->repeatLast());
  ASSERT_FALSE((*writer)->write(test::pixelsOf(screenFrame(40, 30, 3))));
  // Repeats count like writes: 2 written and 2 repeated.
  EXPECT_EQ((*writer)->framesWritten(), 4);
  ASSERT_FALSE((*writer)->finish());
  const auto frames = decodeAll(path);
  ASSERT_EQ(frames.size(), 4u);
  // At 5 fps a slot lasts 200 ms, so the last picture starts at 600 ms only if both repeats took a
  // slot.
  EXPECT_NEAR(frames[3].time.startMicros, 600'000, 1'000);
  test::expectShowsFrame(frames[2].image, 40, 30, 0, lossyTolerance);
  test::expectShowsFrame(frames[3].image, 40, 30, 3, lossyTolerance);
}

// A folder gets 1.png, 2.png, ... with as many digits as the last number; a pattern names them itself.
TEST(VideoWriterTest, PictureSequencesNameTheirFiles) {
  ScratchFolder folder;
  const VideoSettings settings = settingsFor(VideoFormat::pngSequence, 25, 15, 10);
  ASSERT_EQ(writeVideo(folder / "frames/", settings, 12), "");
  ASSERT_EQ(writeVideo(folder / "shot-%03d.png", settings, 2), "");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "frames")) {
    names.push_back(entry.path().filename());
  }
  // Directory order is unspecified. With equal digit counts, sorting by name sorts by number, so
  // names[n] holds frame n: 12.png is frame 11.
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 12u);
  EXPECT_EQ(names.front(), "01.png");
  EXPECT_EQ(names.back(), "12.png");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"frames", "shot-001.png", "shot-002.png"}));
  for (int n : {0, 11}) {
    auto image = readFrameFile(folder / ("frames/" + names[n]));
    ASSERT_TRUE(image) << image.error().what;
    EXPECT_EQ(meanDifference(*image, screenFrame(25, 15, n), 25, 15), 0.0);
  }
  // A plain name has no place for a number, so writing fails and the message shows a pattern
  // instead.
  EXPECT_EQ(writeVideo(folder / "plain.png", settings, 1).find("frame%03d.png") != std::string::npos, true);
}

// A writer that goes without finish() leaves neither output nor temporary files.
TEST(VideoWriterTest, UnfinishedOutputLeavesNothing) {
  ScratchFolder folder;
  for (const char* name : {"gone.mp4", "gone.gif", "gone/"}) {
    const VideoFormat format = *formatOfPath(name);
    // The writer lives for one pass of the loop and is destroyed there without finish(), so all
    // three are gone before the folder is listed.
    auto writer = VideoWriter::create(folder / name, settingsFor(format, 40, 30, 10));
    ASSERT_TRUE(writer) << writer.error().what;
    ASSERT_FALSE((*writer)->write(test::pixelsOf(screenFrame(40, 30, 0))));
  }
  // names() lists hidden files and subfolders too, so a leftover temporary file or an empty folder
  // would show.
  EXPECT_EQ(folder.names(), std::vector<std::string>{});
}

TEST(VideoWriterTest, ErrorsNameTheOutput) {
  // The folder does not exist, so create() itself must fail, before any frame is written.
  auto writer = VideoWriter::create("/nonexistent-folder/out.mp4", settingsFor(VideoFormat::mp4, 40, 30, 10));
  ASSERT_FALSE(writer);
  EXPECT_EQ(writer.error().what.rfind("/nonexistent-folder/out.mp4: ", 0), 0u) << writer.error().what;
}

}  // namespace
}  // namespace taliro::tools::video
