// Sizes a video cannot have are refused before anything is composed: the codec's own limit, the FFmpeg
// libraries' frames and their scaler, each named in the error with --scale as the way out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "export/export_fixtures.h"
#include "support/address_space_limit.h"
#include "support/sanitizers.h"
#include "taliro/export/recording_export.h"
#include "taliro/video/video_writer.h"

namespace taliro::tools {
namespace {

using video::ScaleOption;
using video::VideoFormat;
using video::test::ScratchFolder;

struct SizeCase {
  VideoFormat format;
  std::int32_t sourceWidth, sourceHeight;
  std::int32_t width, height;  // of the video
  std::string refusal;         // empty: the size is taken
};

// Just under and just over each limit; 4:2:0 sides are padded to even before they are checked.
TEST(ExportSizeLimits, EachLimitIsCheckedAtItsEdge) {
  const std::string h264 = "larger than H.264 can hold (at most 16384 pixels a side); use --scale";
  const std::string vp9 = "larger than VP9 can hold (at most 16384 pixels a side); use --scale";
  const std::string gif = "larger than GIF can hold (at most 65535 pixels a side)";
  const std::string frames = "larger than the FFmpeg libraries' frames can hold";
  const std::string scaler = "more than the FFmpeg scaler can read";
  const SizeCase cases[] = {
      {VideoFormat::mp4, 16384, 16, 16384, 16, ""},
      {VideoFormat::mp4, 16383, 16, 16383, 16, ""},
      {VideoFormat::mkv, 16385, 16, 16385, 16, "a 16385x16 picture is " + h264},
      {VideoFormat::mp4, 16, 16385, 16, 16385, h264},
      {VideoFormat::mp4, 100, 10, 16385, 1639, h264},  // made too large by --scale
      {VideoFormat::webm, 16384, 16, 16384, 16, ""},
      {VideoFormat::webm, 16, 16385, 16, 16385, vp9},
      {VideoFormat::gif, 65535, 1, 65535, 1, ""},
      {VideoFormat::gif, 65536, 1, 65536, 1, gif},
      {VideoFormat::pngSequence, 65536, 1, 65536, 1, ""},
      // (width + 128) x (height + 128) must stay under 2^28.
      {VideoFormat::pngSequence, 16256, 16255, 16256, 16255, ""},
      {VideoFormat::pngSequence, 16256, 16256, 16256, 16256, frames},
      {VideoFormat::gif, 16256, 16256, 16256, 16256, frames},
      {VideoFormat::pngSequence, 16255, 16255, 16255, 16255, ""},
      {VideoFormat::mp4, 16255, 16255, 16255, 16255, frames},  // padded to 16256 x 16256
      // The scaler reads rows by int offsets: the last row must start within 2^31 bytes (4 a pixel).
      {VideoFormat::mp4, 23170, 23170, 11585, 11585, ""},
      {VideoFormat::mp4, 23171, 23171, 11586, 11586, "a 23171x23171 picture is " + scaler},
      {VideoFormat::pngSequence, 20000, 26844, 10000, 13422, ""},
      {VideoFormat::pngSequence, 20000, 26845, 10000, 13422, scaler},
      {VideoFormat::webm, 32627, 32627, 32627, 32627, scaler},
  };
  for (const SizeCase& c : cases) {
    const std::string name = std::string(video::nameOf(c.format)) + " " + std::to_string(c.sourceWidth) +
                             "x" + std::to_string(c.sourceHeight) + " to " + std::to_string(c.width) + "x" +
                             std::to_string(c.height);
    const std::optional<Error> refused =
        video::VideoWriter::check({.format = c.format,
                                   .sourceWidth = c.sourceWidth,
                                   .sourceHeight = c.sourceHeight,
                                   .sourceLayout = graphics::PixelLayout::picture32,
                                   .width = c.width,
                                   .height = c.height,
                                   .framesPerSecond = 10});
    if (c.refusal.empty()) {
      EXPECT_FALSE(refused) << name << ": " << refused->what;
    } else {
      ASSERT_TRUE(refused) << name;
      EXPECT_NE(refused->what.find(c.refusal), std::string::npos) << name << ": " << refused->what;
    }
  }
}

struct HostileCase {
  std::int32_t width, height;
  const char* output;
  std::optional<ScaleOption> scale;
  std::string says;
};

// The refusals of hostile headers in a process given only 256 MB more address space than it holds: the
// panel's picture (up to 4.3 GB) is never made, and neither the output nor a temporary file is left.
TEST(ExportSizeLimits, HostileSizesAreRefusedBeforeThePanelIsMade) {
  const HostileCase cases[] = {
      {32627, 32627, "o.mp4", std::nullopt, "a 32627x32627 picture is more than the FFmpeg scaler"},
      {32627, 32627, "o.gif", ScaleOption{std::nullopt, 10}, "more than the FFmpeg scaler"},
      {23171, 23171, "o.mp4", ScaleOption{std::nullopt, 50}, "a 23171x23171 picture is more than the FFmpeg"},
      {23171, 23171, "frames/", ScaleOption{std::nullopt, 50}, "more than the FFmpeg scaler"},
      {16384, 16384, "o.webm", std::nullopt, "a 16384x16384 picture is larger than the FFmpeg libraries'"},
      {16385, 16, "o.webm", std::nullopt, "a 16385x16 picture is larger than VP9 can hold"},
      {30000, 1, "o.mp4", std::nullopt, "a 30000x1 picture is larger than H.264 can hold"},
      {8000, 16, "o.mkv", ScaleOption{std::nullopt, 400}, "a 32000x64 picture is larger than H.264"},
  };
  std::vector<std::string> inputs;
  for (const HostileCase& c : cases) inputs.push_back(test::promisingRecording(c.width, c.height));
  const auto refuseAll = [&] {
    int wrong = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      ScratchFolder folder;
      auto summary = exportRecording(
          {.inputPath = inputs[i], .outputPath = folder / cases[i].output, .scale = cases[i].scale});
      const std::string said = summary ? std::string("written") : summary.error().what;
      if (said.find(cases[i].says) == std::string::npos || !folder.names().empty()) {
        std::cerr << cases[i].output << " of " << cases[i].width << "x" << cases[i].height << ": " << said
                  << "; left " << folder.names().size() << " files\n";
        ++wrong;
      }
    }
    return wrong;
  };
  if (taliro::test::underSanitizer()) {
    // The sanitizers reserve more address space than the limit leaves: the refusals alone, then.
    EXPECT_EQ(refuseAll(), 0);
    return;
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        taliro::test::limitAddressSpaceToCurrentPlus(256ULL << 20);
        std::exit(refuseAll());
      },
      ::testing::ExitedWithCode(0), "");
}

// The largest sides the codecs take are written, padding included.
TEST(ExportSizeLimits, TheLargestSidesAreWritten) {
  const struct {
    std::int32_t width, height;
    const char* output;
  } cases[] = {{16384, 16, "o.mp4"}, {16383, 15, "o.mkv"}, {16, 16384, "o.webm"}};
  for (const auto& c : cases) {
    ScratchFolder folder;
    auto summary = exportRecording(
        {.inputPath = test::promisingRecording(c.width, c.height), .outputPath = folder / c.output});
    ASSERT_TRUE(summary) << c.output << ": " << summary.error().what;
    const auto decoded = video::test::decodeAll(folder / c.output);
    ASSERT_EQ(decoded.size(), 1u) << c.output;
    EXPECT_EQ(decoded[0].image.width, c.width + (c.width & 1)) << c.output;
    EXPECT_EQ(decoded[0].image.height, c.height + (c.height & 1)) << c.output;
  }
}

}  // namespace
}  // namespace taliro::tools
