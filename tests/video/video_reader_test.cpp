/*
 * Checks reading a video back: what VideoReader tells about a stream, which files it refuses, and
 * which pictures SampledVideo takes from it. Each test writes its input into a scratch folder,
 * with VideoWriter or as plain bytes, and opens it by path. SampledVideo works on the open reader
 * and hands out one picture per output slot until a null pointer marks the end. Pictures are
 * compared with screenFrame drawings, whose block moves with the frame number.
 */
#include "taliro/video/video_reader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/file_bytes.h"
#include "taliro/video/sampled_video.h"
#include "video/video_fixtures.h"

namespace taliro::tools::video {
namespace {

using test::lossyTolerance;
using test::ScratchFolder;

void writeFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the whole content is written out
  // before a reader opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(VideoReaderTest, TellsTheStreamItReads) {
  ScratchFolder folder;
  const std::string path = folder / "in.mkv";
  ASSERT_EQ(test::writeVideo(path, test::settingsFor(VideoFormat::mkv, 64, 48, 25), 5), "");
  auto reader = VideoReader::open(path);
  ASSERT_TRUE(reader) << reader.error().what;
  EXPECT_EQ((*reader)->info().width, 64);
  EXPECT_EQ((*reader)->info().height, 48);
  EXPECT_DOUBLE_EQ((*reader)->info().framesPerSecond, 25.0);
  // 5 frames at 25 fps last 200'000 microseconds; the margin of 1 ms leaves room for timestamps
  // rounded to milliseconds.
  EXPECT_NEAR((*reader)->info().durationMicros, 200'000, 1'000);
}

// Every refusal is one line that names the file and says why.
TEST(VideoReaderTest, RefusesWhatIsNoVideoItReads) {
  ScratchFolder folder;
  const std::string video = folder / "whole.mp4";
  ASSERT_EQ(test::writeVideo(video, test::settingsFor(VideoFormat::mp4, 64, 48, 10), 5), "");
  const std::string bytes = taliro::test::readWholeFile(video);
  writeFile(folder / "notes.mp4", "these are notes, not a video\n");
  writeFile(folder / "cut.mp4", bytes.substr(0, bytes.size() / 2));
  writeFile(folder / "empty.webm", "");
  // A list that would make the library open other files by their names.
  writeFile(folder / "list.mkv", "ffconcat version 1.0\nfile 'whole.mp4'\n");
  writeFile(folder / "playlist.mp4",
            "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nwhole.mp4\n#EXT-X-ENDLIST\n");
  for (const char* name : {"notes.mp4", "cut.mp4", "empty.webm", "list.mkv", "playlist.mp4", "missing.mp4"}) {
    const std::string path = folder / name;
    auto reader = VideoReader::open(path);
    ASSERT_FALSE(reader) << name;
    const std::string& what = reader.error().what;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(what.rfind(path + ": ", 0), 0u) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    // After the path and its colon and space, at least 9 characters of reason must follow.
    EXPECT_GT(what.size(), path.size() + 10) << what;
  }
}

// A GIF's frames last what their delays say: a frame shown three times as long fills three slots.
TEST(SampledVideoTest, KeepsTheTimesOfTheFrames) {
  ScratchFolder folder;
  const std::string path = folder / "held.gif";
  auto writer = VideoWriter::create(path, test::settingsFor(VideoFormat::gif, 32, 24, 10));
  ASSERT_TRUE(writer);
  ASSERT_FALSE((*writer)->write(test::pixelsOf(test::screenFrame(32, 24, 0))));
  ASSERT_FALSE((*writer)->write(test::pixelsOf(test::screenFrame(32, 24, 1))));
  ASSERT_FALSE((*writer)->repeatLast());
  ASSERT_FALSE((*writer)->repeatLast());
  // One write and two repeats fill slots 1 to 3, so this picture lands in slot 4, the same as its
  // frame number.
  ASSERT_FALSE((*writer)->write(test::pixelsOf(test::screenFrame(32, 24, 4))));
  ASSERT_FALSE((*writer)->finish());

  auto reader = VideoReader::open(path);
  ASSERT_TRUE(reader) << reader.error().what;
  SampledVideo sampled(**reader, {.framesPerSecond = 10, .width = 32, .height = 24});
  const int expected[] = {0, 1, 1, 1, 4};
  for (int n : expected) {
    auto picture = sampled.next();
    ASSERT_TRUE(picture) << picture.error().what;
    ASSERT_NE(*picture, nullptr);
    test::expectShowsFrame(**picture, 32, 24, n, 0.0);
  }
  auto end = sampled.next();
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, nullptr);
}

struct SamplingCase {
  const char* what;
  Sampling sampling;
  std::vector<int> frames;  // the source frames the pictures show
};

// The source has 7 frames 100 ms apart. At 5 fps the slots fall at 0, 200, 400 and 600 ms and show
// frames 0, 2, 4 and 6; a range from 200 to 500 ms leaves out frame 5, which starts at its end.
TEST(SampledVideoTest, TakesTheRangeAtTheRateAndSizeAsked) {
  ScratchFolder folder;
  const std::string path = folder / "in.webm";
  ASSERT_EQ(test::writeVideo(path, test::settingsFor(VideoFormat::webm, 64, 48, 10), 7), "");
  const SamplingCase cases[] = {
      {"every frame", {.framesPerSecond = 10, .width = 64, .height = 48}, {0, 1, 2, 3, 4, 5, 6}},
      {"half the rate", {.framesPerSecond = 5, .width = 64, .height = 48}, {0, 2, 4, 6}},
      {"a range",
       {.framesPerSecond = 10, .fromMicros = 200'000, .toMicros = 500'000, .width = 64, .height = 48},
       {2, 3, 4}},
      {"half the size", {.framesPerSecond = 10, .toMicros = 200'000, .width = 32, .height = 24}, {0, 1}},
  };
  for (const SamplingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case opens the file anew, so it does not depend on how far the one before has read.
    auto reader = VideoReader::open(path);
    ASSERT_TRUE(reader) << reader.error().what;
    SampledVideo sampled(**reader, c.sampling);
    for (int n : c.frames) {
      auto picture = sampled.next();
      ASSERT_TRUE(picture) << picture.error().what;
      ASSERT_NE(*picture, nullptr);
      ASSERT_EQ((*picture)->width, c.sampling.width);
      // The expected picture is drawn at the output size, which works because the shapes halve
      // exactly here: frame 1's block starts at column 12 of 64 and at column 6 of 32.
      test::expectShowsFrame(**picture, c.sampling.width, c.sampling.height, n,
                             c.sampling.width == 64 ? lossyTolerance : 2 * lossyTolerance);
    }
    auto end = sampled.next();
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, nullptr);
  }
}

}  // namespace
}  // namespace taliro::tools::video
