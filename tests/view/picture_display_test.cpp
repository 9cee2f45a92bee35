// How the frame reaches the screen and a file: placement in the picture area, scaling, the timeline's
// scale, the control texts and the saved PNG.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "taliro/view/control_texts.h"
#include "taliro/view/frame_png.h"
#include "taliro/view/picture_placement.h"
#include "taliro/view/picture_scaling.h"
#include "taliro/view/timeline_scale.h"

namespace taliro::tools::view {
namespace {

namespace fs = std::filesystem;

TEST(PicturePlacement, FitsWithItsAspectOrShowsActualSizeScrolledAndCentred) {
  struct Fit {
    int areaWidth, areaHeight, width, height;
    Placement expected;
  };
  // The smaller of the two ratios sets the scale: 1600 x 900 gets min(800/1600, 600/900) = 0.5, so
  // 800 x 450 with (600 - 450) / 2 = 75 above it. A smaller picture is enlarged, and one without
  // width gives an empty placement.
  const Fit fits[] = {{800, 600, 1600, 900, {0, 75, 800, 450}},
                      {800, 600, 400, 600, {200, 0, 400, 600}},
                      {800, 600, 200, 150, {0, 0, 800, 600}},
                      {800, 600, 0, 150, {}}};
  for (const Fit& f : fits) {
    const Placement p = fittedPlacement(f.areaWidth, f.areaHeight, f.width, f.height);
    EXPECT_EQ(std::tie(p.x, p.y, p.width, p.height),
              std::tie(f.expected.x, f.expected.y, f.expected.width, f.expected.height));
  }
  // Scroll is held between 0 and picture minus area, here 800 across and 300 down. A side that
  // fits in the area, like 500 in 600 below, has no scroll.
  EXPECT_EQ(heldScroll({-5, 900}, 800, 600, 1600, 900), (Scroll{0, 300}));
  EXPECT_EQ(heldScroll({2000, 10}, 800, 600, 1600, 500), (Scroll{800, 0}));
  const Placement scrolled = actualSizePlacement(800, 600, 1600, 500, {100, 40});
  // Across, the picture moves left by the scroll. Down, it fits, so the scroll of 40 gives way to
  // centring: (600 - 500) / 2 = 50.
  EXPECT_EQ(std::tie(scrolled.x, scrolled.y), std::make_tuple(-100, 50));
}

TEST(PictureScaling, ShrinkingAveragesAndEnlargingRepeats) {
  auto picture = graphics::Picture::create(4, 2, graphics::opaque(0, 0, 0)).value();
  // The left 2 x 2 block is coloured and the right one black, so halving keeps them apart, while a
  // single output pixel mixes them to half of each channel.
  picture.at(0, 0) = picture.at(1, 0) = picture.at(0, 1) = picture.at(1, 1) = graphics::opaque(200, 100, 40);
  std::vector<std::uint8_t> rgb;
  scaledRgb(picture, 2, 1, rgb);
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>{200, 100, 40, 0, 0, 0}));
  scaledRgb(picture, 1, 1, rgb);
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>{100, 50, 20}));
  scaledRgb(picture, 8, 2, rgb);
  EXPECT_EQ(rgb[3 * 3], 200);  // output pixel 3 still comes from source pixel 1
  EXPECT_EQ(rgb[4 * 3], 0);
  // Cropping copies unscaled from (1, 1): the last coloured pixel and the first black one.
  croppedRgb(picture, 1, 1, 2, 1, rgb);
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>{200, 100, 40, 0, 0, 0}));

  // Shrunk more than four times a side, a frame is sampled at four pixels a side spread over each span:
  // here the even columns, all of one colour, while the odd ones are black.
  auto striped = graphics::Picture::create(8, 8, graphics::opaque(0, 0, 0)).value();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; x += 2) striped.at(x, y) = graphics::opaque(200, 100, 40);
  // One output pixel spans 8 source pixels a side, and its four samples fall on columns 0, 2, 4
  // and 6. Averaging all of them would give 100, 50, 20.
  scaledRgb(striped, 1, 1, rgb);
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>{200, 100, 40}));
  scaledRgb(striped, 2, 2, rgb);
  EXPECT_EQ(rgb[0], 100) << "four pixels a side are all averaged";
}

TEST(TimelineScale, RunsFromTheFirstFrameAtTheLeftToTheLastAtTheRight) {
  // The 100 steps between the track's end pixels cover 50 steps between frames, so a frame takes 2
  // pixels and x = 50 gives 1 + 25 = 26. Positions off the track are held to its ends, and a
  // recording without frames gives 0.
  EXPECT_EQ(frameAtTrackX(0, 101, 51), 1);
  EXPECT_EQ(frameAtTrackX(50, 101, 51), 26);
  EXPECT_EQ(frameAtTrackX(100, 101, 51), 51);
  EXPECT_EQ(frameAtTrackX(-20, 101, 51), 1);
  EXPECT_EQ(frameAtTrackX(900, 101, 51), 51);
  EXPECT_EQ(frameAtTrackX(30, 101, 1), 1);
  EXPECT_EQ(frameAtTrackX(30, 101, 0), 0);
  // With at least a pixel for each frame, going to the track and back must return the same frame.
  for (std::int32_t n = 1; n <= 51; ++n) EXPECT_EQ(frameAtTrackX(trackXOfFrame(n, 101, 51), 101, 51), n);
}

TEST(ControlTexts, SayTimeFrameAndSpeed) {
  EXPECT_EQ(timeText(1, 36000, 10), "00:00 / 60:00");
  // Time counts from the start of the frame: frame 651 follows 650 others, 65 s at 10 fps. Minutes
  // run on past 60 and fractions of a second are dropped.
  EXPECT_EQ(timeText(651, 36000, 10), "01:05 / 60:00");
  EXPECT_EQ(clockText(7261.9), "121:01");
  EXPECT_EQ(frameText(12, 340), "frame 12 / 340");
  EXPECT_EQ(speedText(0.25, false), "0.25\u00D7");
  EXPECT_EQ(speedText(16, true), "16\u00D7  idle skipped");
}

// The pixels of a PNG file as RGB.
std::vector<std::uint8_t> readPng(const fs::path& path, int& width, int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // On failure the result is empty and width and height keep the caller's values.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
  width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  return rgb;
}

TEST(FramePng, IsSavedBesideTheRecordingOrElseInTheCurrentFolder) {
  const fs::path folder = fs::temp_directory_path() / ("taliro-png-" + std::to_string(getpid()));
  fs::create_directories(folder / "here");
  auto picture = graphics::Picture::create(3, 2, graphics::opaque(10, 20, 30)).value();
  // Only the last pixel differs, so swapped rows or columns would show.
  picture.at(2, 1) = graphics::opaque(250, 0, 5);
  const auto saved = saveFramePng(picture, (folder / "demo.taliro").string(), 12);
  ASSERT_TRUE(saved) << saved.error().what;
  EXPECT_EQ(*saved, (folder / "demo-frame-12.png").string());
  int width = 0, height = 0;
  const std::vector<std::uint8_t> rgb = readPng(*saved, width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  ASSERT_EQ(rgb.size(), 18u);
  EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin(), rgb.begin() + 3), (std::vector<std::uint8_t>{10, 20, 30}));
  EXPECT_EQ(std::vector<std::uint8_t>(rgb.end() - 3, rgb.end()), (std::vector<std::uint8_t>{250, 0, 5}));

  // The current folder belongs to the whole process, so it is put back before any assertion can
  // leave the test.
  const fs::path before = fs::current_path();
  fs::current_path(folder / "here");
  // The folder "gone" is never created, so writing beside the recording fails and the current
  // folder is used.
  const auto fallback = saveFramePng(picture, (folder / "gone" / "demo").string(), 3);
  fs::current_path(before);
  ASSERT_TRUE(fallback) << fallback.error().what;
  EXPECT_EQ(*fallback, (folder / "here" / "demo-frame-3.png").string());
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << entry.path();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace taliro::tools::view
