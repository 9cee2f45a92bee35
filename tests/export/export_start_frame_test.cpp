// An export that starts late jumps to its first frame through the seek index; every frame it writes is
// still the one composing from frame 1 gives, with each choice of layers, on a recording with every
// oddity a recording may hold.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/export_fixtures.h"
#include "seek/generated_recording.h"
#include "taliro/export/recording_export.h"
#include "taliro/pack/frame_files.h"

namespace taliro::tools {
namespace {

using video::RangePoint;
using video::test::meanDifference;
using video::test::ScratchFolder;

constexpr std::int32_t width = 120, height = 80, frameCount = 60;

// The frames composed in order up to the first one the player stops at.
std::vector<RgbImage> framesInOrder(const std::string& path, core::CompositionLayers layers) {
  std::vector<RgbImage> pictures;
  auto recording = ComposedRecording::open(path, layers);
  EXPECT_TRUE(recording) << recording.error().what;
  if (!recording) return pictures;
  while ((*recording)->framesComposed() < (*recording)->frameCount() && !(*recording)->composeNext()) {
    pictures.push_back(rgbImageOf((*recording)->picture()));
  }
  return pictures;
}

std::string generatedRecording(unsigned seed) {
  return taliro::test::writePlayableRecording(
      seek::test::RecordingGenerator(seed).generate(width, height, frameCount).bytes);
}

ExportOptions framesOption(const std::string& input, const std::string& output, std::int32_t from,
                           std::int32_t to) {
  return {.inputPath = input,
          .outputPath = output,
          .from = RangePoint{RangePoint::Kind::frame, from},
          .to = RangePoint{RangePoint::Kind::frame, to}};
}

// Two frames from each of a few starts, exported with these layers, against the frames composed in order.
void expectFramesFromAnyStart(const std::string& input, core::CompositionLayers layers) {
  SCOPED_TRACE(::testing::Message() << "overlay " << layers.overlay << ", pointer " << layers.pointer);
  const std::vector<RgbImage> expected = framesInOrder(input, layers);
  const auto composed = static_cast<std::int32_t>(expected.size());
  ASSERT_GE(composed, 40);
  for (const std::int32_t from : {2, composed / 3, composed / 2, composed - 1}) {
    SCOPED_TRACE(from);
    ScratchFolder folder;
    ExportOptions options = framesOption(input, folder / "frames/", from, from + 1);
    options.overlay = layers.overlay;
    options.pointer = layers.pointer;
    auto summary = exportRecording(options);
    ASSERT_TRUE(summary) << summary.error().what;
    ASSERT_EQ(summary->frameCount, 2);
    for (std::int32_t slot = 1; slot <= 2; ++slot) {
      auto image = readFrameFile(folder / ("frames/" + std::to_string(slot) + ".png"));
      ASSERT_TRUE(image) << image.error().what;
      EXPECT_EQ(meanDifference(*image, expected[from + slot - 2], width, height), 0.0) << "slot " << slot;
    }
  }
}

TEST(ExportStartFrameTest, FramesFromAnyStartAreThoseComposedFromFrameOne) {
  // One whose frames the index proves (tiles of their cell's size under a caption), and one with every
  // oddity, where it proves few and the frames before are mostly composed in order.
  const std::string proven =
      test::recordingFile({.width = width, .height = height, .frameCount = frameCount, .caption = "caption"});
  const std::string odd = generatedRecording(16);
  for (const std::string& input : {proven, odd}) {
    SCOPED_TRACE(input == proven ? "proven" : "odd");
    for (const core::CompositionLayers layers :
         {core::CompositionLayers{}, core::CompositionLayers{.overlay = false},
          core::CompositionLayers{.pointer = false},
          core::CompositionLayers{.overlay = false, .pointer = false}}) {
      expectFramesFromAnyStart(input, layers);
    }
  }
}

// A frame the player stops at before the range is met on the way there, as composing from frame 1 meets it.
TEST(ExportStartFrameTest, FrameThePlayerStopsAtBeforeTheStartIsReported) {
  const std::string input = generatedRecording(3);
  const auto composed = static_cast<std::int32_t>(framesInOrder(input, {}).size());
  ASSERT_LT(composed, frameCount);
  ScratchFolder folder;
  auto fromStart = exportRecording(framesOption(input, folder / "a.gif", 1, frameCount));
  auto fromLast = exportRecording(framesOption(input, folder / "b.gif", frameCount, frameCount));
  ASSERT_FALSE(fromStart);
  ASSERT_FALSE(fromLast);
  EXPECT_NE(fromStart.error().what.find("(--to " + std::to_string(composed) + " exports"), std::string::npos)
      << fromStart.error().what;
  EXPECT_EQ(fromLast.error().what, fromStart.error().what);
  EXPECT_TRUE(folder.names().empty());
}

}  // namespace
}  // namespace taliro::tools
