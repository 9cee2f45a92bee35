// What GIF output holds: a palette per frame taken from the frame's own colours, and frame delays that
// keep the rate in hundredths of a second. Read back with giflib, the player's own GIF library, as a
// second opinion beside FFmpeg's decoder.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "taliro/video/video_writer.h"
#include "video/video_fixtures.h"

namespace taliro::tools::video {
namespace {

using test::ScratchFolder;

struct GifFile {
  std::vector<int> delays;  // hundredths of a second, per frame
  std::vector<bool> localPalettes;
};

GifFile readGif(const std::string& path) {
  GifFile read;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << GifErrorString(error);
  if (!gif) return read;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    read.delays.push_back(control.DelayTime);
    read.localPalettes.push_back(gif->SavedImages[i].ImageDesc.ColorMap != nullptr);
  }
  DGifCloseFile(gif, &error);
  return read;
}

TEST(GifOutputTest, DelaysKeepTheRateInHundredths) {
  ScratchFolder folder;
  const std::string path = folder / "rate.gif";
  ASSERT_EQ(test::writeVideo(path, test::settingsFor(VideoFormat::gif, 30, 20, 30), 6), "");
  EXPECT_EQ(readGif(path).delays, (std::vector<int>{3, 3, 4, 3, 3, 4}));
  ASSERT_EQ(test::writeVideo(path, test::settingsFor(VideoFormat::gif, 30, 20, 4), 2), "");
  EXPECT_EQ(readGif(path).delays, (std::vector<int>{25, 25}));
}

// Two frames with no colour in common keep both sets exactly; a frame of thousands of colours is
// brought to 256 of its own, close to what it was.
TEST(GifOutputTest, EveryFrameGetsAPaletteOfItsOwnColours) {
  ScratchFolder folder;
  const std::string path = folder / "palettes.gif";
  constexpr std::int32_t width = 64;
  constexpr std::int32_t height = 48;
  RgbImage warm = test::screenFrame(width, height, 0);
  RgbImage cool{width, height, std::vector<unsigned char>(warm.pixels.size())};
  test::fill(cool, 0, 0, width, height, {10, 200, 120});
  test::fill(cool, 8, 8, 30, 20, {0, 20, 250});
  RgbImage gradient{width, height, std::vector<unsigned char>(warm.pixels.size())};
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      unsigned char* p = gradient.row(y) + x * 3;
      p[0] = static_cast<unsigned char>(x * 4);
      p[1] = static_cast<unsigned char>(y * 5);
      p[2] = static_cast<unsigned char>((x + y) * 2);
    }
  }
  auto writer = VideoWriter::create(path, test::settingsFor(VideoFormat::gif, width, height, 10));
  ASSERT_TRUE(writer);
  for (const RgbImage* frame : {&warm, &cool, &gradient})
    ASSERT_FALSE((*writer)->write(test::pixelsOf(*frame)));
  ASSERT_FALSE((*writer)->finish());

  const auto frames = test::decodeAll(path);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(test::meanDifference(frames[0].image, warm, width, height), 0.0);
  EXPECT_EQ(test::meanDifference(frames[1].image, cool, width, height), 0.0);
  EXPECT_LT(test::meanDifference(frames[2].image, gradient, width, height), 4.0);
  const GifFile gif = readGif(path);
  ASSERT_EQ(gif.localPalettes.size(), 3u);
  EXPECT_TRUE(gif.localPalettes[1]);
  EXPECT_TRUE(gif.localPalettes[2]);
}

}  // namespace
}  // namespace taliro::tools::video
