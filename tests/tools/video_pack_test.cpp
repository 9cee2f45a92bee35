// `taliro pack` with a video: its frames at a constant rate, in a range, scaled, with a threshold for the
// codec's noise; and the round trip of a video packed and exported again.
#include <gtest/gtest.h>

#include <fstream>

#include "export/export_fixtures.h"
#include "taliro/export/composed_recording.h"
#include "taliro/export/recording_export.h"
#include "taliro/pack/pack.h"
#include "video/video_fixtures.h"

namespace taliro::tools {
namespace {

using video::VideoFormat;
using video::test::lossyTolerance;
using video::test::ScratchFolder;

struct Packed {
  PackSummary summary;
  std::int32_t framesPerSecond = 0;
  std::vector<RgbImage> pictures;  // the recording's frames without pointer and overlay
  std::vector<core::PointerPosition> pointers;
};

Packed packVideo(PackOptions options, const std::string& output) {
  options.outputPath = output;
  options.existingOutput = ExistingFile::replace;  // the cases of a table write over each other
  Packed packed;
  auto summary = pack(options);
  EXPECT_TRUE(summary) << summary.error().what;
  if (!summary) return packed;
  packed.summary = *summary;
  packed.pictures = test::playerPictures(output, {.overlay = false, .pointer = false});
  auto recording = ComposedRecording::open(output, {});
  if (recording) packed.framesPerSecond = (*recording)->header().framesPerSecond;
  return packed;
}

PackOptions optionsFor(const std::string& video) {
  PackOptions options;
  options.inputs = {video};
  options.threads = 2;
  return options;
}

// A tile picture is JPEG on top of the video's own loss.
constexpr double packedTolerance = lossyTolerance + 2;

struct VideoCase {
  const char* what;
  PackOptions options;
  std::int32_t width, height, framesPerSecond;
  std::vector<int> frames;  // the source frames the recording's frames show
};

TEST(VideoPack, TakesTheVideosFramesAtTheRateRangeAndSizeAsked) {
  ScratchFolder folder;
  const std::string video = folder / "talk.mp4";
  ASSERT_EQ(video::test::writeVideo(video, video::test::settingsFor(VideoFormat::mp4, 64, 48, 10), 7), "");
  using video::RangePoint;
  const VideoCase cases[] = {
      {"the video as it is", {}, 64, 48, 10, {0, 1, 2, 3, 4, 5, 6}},
      {"half the rate", {.framesPerSecond = 5}, 64, 48, 5, {0, 2, 4, 6}},
      {"frames 3 to 5",
       {.from = RangePoint{RangePoint::Kind::frame, 3}, .to = RangePoint{RangePoint::Kind::frame, 5}},
       64,
       48,
       10,
       {2, 3, 4}},
      {"from 0.4 s, half the size",
       {.from = RangePoint{RangePoint::Kind::time, 400'000}, .scale = video::ScaleOption{std::nullopt, 50}},
       32,
       24,
       10,
       {4, 5, 6}},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.what);
    PackOptions options = c.options;
    options.inputs = {video};
    const Packed packed = packVideo(options, folder / "talk");
    ASSERT_EQ(packed.pictures.size(), c.frames.size());
    EXPECT_TRUE(packed.summary.fromVideo);
    EXPECT_EQ(packed.framesPerSecond, c.framesPerSecond);
    EXPECT_EQ(packed.pictures[0].width, c.width);
    EXPECT_EQ(packed.pictures[0].height, c.height);
    for (std::size_t i : {std::size_t{0}, c.frames.size() - 1}) {
      video::test::expectShowsFrame(packed.pictures[i], c.width, c.height, c.frames[i],
                                    c.width == 64 ? packedTolerance : 2 * packedTolerance);
    }
  }
}

// A size that is no multiple of ten (and odd, padded by the codec to 46x28) still covers every pixel.
TEST(VideoPack, SidesOfAnyLengthAreCoveredByTheGrid) {
  ScratchFolder folder;
  const std::string video = folder / "odd.webm";
  ASSERT_EQ(video::test::writeVideo(video, video::test::settingsFor(VideoFormat::webm, 45, 27, 10), 3), "");
  const Packed packed = packVideo(optionsFor(video), folder / "odd");
  ASSERT_EQ(packed.pictures.size(), 3u);
  EXPECT_EQ(packed.pictures[0].width, 46);
  EXPECT_EQ(packed.pictures[0].height, 28);
  video::test::expectShowsFrame(packed.pictures[2], 45, 27, 2, packedTolerance);
}

// Noise of one level in one byte in sixteen (a mean difference of 1/8 between frames), as a codec leaves it,
// stores no tile at the default threshold (the unchanged last frame gets the one tile a last frame must
// hold), and every tile of every frame without one.
TEST(VideoPack, TheThresholdKeepsCodecNoiseOut) {
  ScratchFolder folder;
  const std::string video = folder / "noise.gif";
  auto writer = video::VideoWriter::create(video, video::test::settingsFor(VideoFormat::gif, 40, 30, 10));
  ASSERT_TRUE(writer);
  for (int n = 0; n < 4; ++n) {
    RgbImage frame = video::test::screenFrame(40, 30, 0);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] += (i + n) % 16 == 0 ? 1 : 0;
    ASSERT_FALSE((*writer)->write(video::test::pixelsOf(frame)));
  }
  ASSERT_FALSE((*writer)->finish());
  EXPECT_EQ(packVideo(optionsFor(video), folder / "quiet").summary.tileCount, 101u);
  PackOptions exact = optionsFor(video);
  exact.changeThreshold = 0;
  EXPECT_EQ(packVideo(exact, folder / "noisy").summary.tileCount, 400u);
}

TEST(VideoPack, PlacesThePointerAsGiven) {
  ScratchFolder folder;
  const std::string video = folder / "in.mkv";
  ASSERT_EQ(video::test::writeVideo(video, video::test::settingsFor(VideoFormat::mkv, 40, 30, 10), 3), "");
  const std::string list = folder / "pointers";
  std::ofstream(list) << "1 2\n3 4\n";
  PackOptions options = optionsFor(video);
  options.pointersPath = list;
  options.outputPath = folder / "out";
  auto short_ = pack(options);
  ASSERT_FALSE(short_);
  EXPECT_NE(short_.error().what.find("holds 2 positions"), std::string::npos) << short_.error().what;
  std::ofstream(list) << "1 2\n3 4\n5 6\n";
  ASSERT_TRUE(pack(options));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"in.mkv", "out", "pointers"}));
}

TEST(VideoPack, RefusesWhatIsNoVideo) {
  ScratchFolder folder;
  const std::string notes = folder / "notes.mp4";
  std::ofstream(notes) << "not a video";
  PackOptions options = optionsFor(notes);
  options.outputPath = folder / "out";
  auto packed = pack(options);
  ASSERT_FALSE(packed);
  EXPECT_EQ(packed.error().what.rfind(notes + ": not a video file", 0), 0u) << packed.error().what;
  const std::string tiny = folder / "tiny.gif";
  ASSERT_EQ(video::test::writeVideo(tiny, video::test::settingsFor(VideoFormat::gif, 9, 20, 10), 1), "");
  PackOptions tinyOptions = optionsFor(tiny);
  tinyOptions.outputPath = folder / "out";
  auto small = pack(tinyOptions);
  ASSERT_FALSE(small);
  EXPECT_NE(small.error().what.find("at least 10x10"), std::string::npos) << small.error().what;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"notes.mp4", "tiny.gif"}));
}

// A video packed and exported again has its frame count and size, and frames within the codecs' loss.
TEST(VideoPack, RoundTripKeepsFramesAndSize) {
  ScratchFolder folder;
  const std::string video = folder / "talk.mp4";
  ASSERT_EQ(video::test::writeVideo(video, video::test::settingsFor(VideoFormat::mp4, 64, 48, 10), 7), "");
  PackOptions options = optionsFor(video);
  options.outputPath = folder / "talk";
  ASSERT_TRUE(pack(options));
  auto exported = exportRecording(
      {.inputPath = folder / "talk", .outputPath = folder / "again.mp4", .pointer = false, .overlay = false});
  ASSERT_TRUE(exported) << exported.error().what;
  const auto before = video::test::decodeAll(video);
  const auto after = video::test::decodeAll(folder / "again.mp4");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].image.width, 64);
    EXPECT_EQ(after[i].image.height, 48);
    EXPECT_NEAR(after[i].time.startMicros, before[i].time.startMicros, 1'000);
    EXPECT_LE(video::test::meanDifference(after[i].image, before[i].image, 64, 48), lossyTolerance) << i;
  }
}

}  // namespace
}  // namespace taliro::tools
