// Composition of frames on the headless panel's raster, checked pixel by pixel where the rules fix pixels.
#include <gtest/gtest.h>

#include "graphics/picture.h"
#include "recording/frame_composition.h"
#include "recording/headless_main_window.h"
#include "runtime/draw_panel.h"
#include "support/bmp_fixture.h"

namespace taliro::recording {
namespace {

constexpr graphics::Pixel red = graphics::opaque(255, 0, 0);
constexpr graphics::Pixel green = graphics::opaque(0, 255, 0);
constexpr graphics::Pixel blue = graphics::opaque(0, 0, 255);

struct FrameData {
  std::string pictures;  // joined by the tile separator
  std::string numbers;   // joined by "|"
  std::string pointer;   // "x|y"
};

class Composition : public HeadlessMainWindow {
 protected:
  void setFrames(std::int32_t width, std::int32_t height, std::vector<FrameData> frames) {
    frames_ = std::move(frames);
    RecordingModel& model = recordingModel();
    model.frameWidth = width;
    model.frameHeight = height;
    model.frames = {};
    for (const FrameData& frame : frames_) {
      model.frames.pictures.push_back(frame.pictures);
      model.frames.tileLists.push_back(frame.numbers);
      model.frames.pointers.push_back(frame.pointer);
    }
    model.frameCount = static_cast<std::int32_t>(frames_.size());
    ui::mainPanel().setWidth(width);
    ui::mainPanel().setHeight(height);
  }
  graphics::Pixel pixel(int x, int y) { return ui::mainPanel().raster().at(x, y); }
  bool anyPixelIn(int x, int y, int width, int height, graphics::Pixel value) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        if (pixel(column, row) == value) return true;
      }
    }
    return false;
  }

  std::vector<FrameData> frames_;
};

std::string tile(int width, int height, std::uint32_t rgb) {
  return taliro::test::solidBmp(width, height, rgb);
}

TEST_F(Composition, TilesLandOnTheGrid) {
  // 1000 x 700: tiles of 100 x 70, tile 37 at (600, 210).
  setFrames(1000, 700, {{tile(100, 70, 0xFF0000), "37", "900|650"}});
  showFrame(1);
  EXPECT_EQ(pixel(600, 210), red);
  EXPECT_EQ(pixel(699, 279), red);
  EXPECT_NE(pixel(599, 210), red);
  EXPECT_NE(pixel(600, 209), red);
  EXPECT_NE(pixel(700, 280), red);

  // 1005 x 707: tiles of 100 x 70, the last column starts at 900 and its wider picture covers the rest.
  SetUp();
  setFrames(1005, 707, {{tile(105, 77, 0x00FF00), "100", "0|0"}});
  showFrame(1);
  EXPECT_EQ(pixel(900, 630), green);
  EXPECT_EQ(pixel(1004, 706), green);
  EXPECT_NE(pixel(899, 630), green);
}

TEST_F(Composition, TileZeroLandsAboveAndLeftAndLaterTilesWin) {
  setFrames(1000, 700,
            {{tile(150, 100, 0xFF0000) + "AAAA" + tile(20, 20, 0x0000FF) + "AAAA" + tile(10, 10, 0x00FF00),
              "abc|1|1", "900|600"}});
  showFrame(1);
  EXPECT_EQ(pixel(49, 29), red);  // "abc" reads as 0: tile 0 lies at (-100, -70)
  EXPECT_NE(pixel(50, 30), red);
  EXPECT_EQ(pixel(5, 5), green);  // the later picture of tile 1 wins where they overlap
  EXPECT_EQ(pixel(15, 15), blue);
}

TEST_F(Composition, MismatchedCountsDrawOnlyTheBaseAndThePointer) {
  setFrames(400, 300,
            {{tile(400, 300, 0xFF0000), "1", "200|200"},
             {tile(40, 30, 0x00FF00) + "AAAA" + tile(40, 30, 0x00FF00), "1", "100|100"}});
  showFrame(1);
  showFrame(2);
  EXPECT_FALSE(anyPixelIn(0, 0, 40, 30, green));  // no tile, caption or counter of frame 2
  EXPECT_FALSE(anyPixelIn(200, 200, 30, 30, graphics::opaque(255, 255, 255)));  // the old pointer is gone
  EXPECT_TRUE(anyPixelIn(100, 100, 30, 30, graphics::opaque(255, 255, 255)));   // the new one's white glow
}

TEST_F(Composition, PointerMarkLeavesNoTrail) {
  setFrames(400, 300, {{tile(400, 300, 0x00FF00), "1", "50|50"}, {"", "", "300|200"}});
  showFrame(1);
  EXPECT_TRUE(anyPixelIn(50, 50, 30, 30, graphics::opaque(255, 255, 255)));
  showFrame(2);
  EXPECT_FALSE(anyPixelIn(50, 50, 30, 30, graphics::opaque(255, 255, 255)));
  EXPECT_TRUE(anyPixelIn(300, 200, 30, 30, graphics::opaque(255, 255, 255)));
  // The pointer may stand partly outside the panel.
  SetUp();
  setFrames(400, 300, {{tile(400, 300, 0x00FF00), "1", "-10|-10"}});
  showFrame(1);
}

TEST_F(Composition, CaptionIsRedOnTransparentFirstThenOnBlue) {
  recordingModel().overlayCaption = "Taliro";
  setFrames(400, 300, {{tile(400, 300, 0x00FF00), "1", "300|250"}, {"", "", "300|250"}});
  showFrame(1);
  // Caption row (10..40) has red text on the green picture, no blue; the counter at (10, 45) sits on blue.
  EXPECT_TRUE(anyPixelIn(10, 10, 120, 30, red));
  EXPECT_FALSE(anyPixelIn(10, 10, 120, 30, blue));
  EXPECT_TRUE(anyPixelIn(10, 45, 40, 12, blue));
  EXPECT_TRUE(anyPixelIn(10, 45, 40, 12, red));  // the counter is written in the caption's red
  showFrame(2);
  EXPECT_TRUE(anyPixelIn(10, 10, 120, 30, blue));  // from the second frame on, the caption is on blue
}

TEST_F(Composition, MissingEntriesFailBeforeAnythingIsDrawn) {
  setFrames(400, 300, {{tile(400, 300, 0xFF0000), "1", "7"}});
  try {
    showFrame(1);
    FAIL();
  } catch (const test::FatalFailure& failure) {
    EXPECT_EQ(failure.errorNumber, 1);  // the pointer entry has one field
  }
  EXPECT_FALSE(ui::mainPanel().hasRaster());
  for (const auto& [frame, error] : {std::pair{0, 4}, std::pair{2, 1}}) {
    try {
      showFrame(frame);
      FAIL();
    } catch (const test::FatalFailure& failure) {
      EXPECT_EQ(failure.errorNumber, error);
    }
  }
}

}  // namespace
}  // namespace taliro::recording
