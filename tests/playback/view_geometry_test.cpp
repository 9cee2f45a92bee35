// Scroll-bar layout on size changes, the preset sizes, and scrolling by bar and wheel.
#include <gtest/gtest.h>

#include "headless_player.h"
#include "runtime/scroll_bar_model.h"

namespace taliro::playback::test {
namespace {

using runtime::ScrollRequest;

struct BarPlacement {
  int horizontalTop, horizontalWidth, verticalLeft, verticalHeight;
};

BarPlacement placement() {
  return {ui::horizontalScrollBar().top(), ui::horizontalScrollBar().width(), ui::verticalScrollBar().left(),
          ui::verticalScrollBar().height()};
}

class ViewGeometry : public HeadlessPlayer {
 protected:
  void setFrameSize(std::int32_t width, std::int32_t height) {
    recording::recordingModel().frameWidth = width;
    recording::recordingModel().frameHeight = height;
  }
};

TEST_F(ViewGeometry, LoadingLaysTheBarsOutForTheStartSize) {
  ASSERT_EQ(ui::mainWindow().width(), 606);
  ASSERT_EQ(ui::mainWindow().height(), 426);
  const BarPlacement bars = placement();
  EXPECT_EQ(bars.horizontalTop, 385);
  EXPECT_EQ(bars.horizontalWidth, 584);
  EXPECT_EQ(bars.verticalLeft, 584);
  EXPECT_EQ(bars.verticalHeight, 400);
  // No frame size yet: both maxima come out negative and are stored as 0.
  EXPECT_EQ(ui::horizontalScrollBar().maximum(), 0);
  EXPECT_EQ(ui::verticalScrollBar().maximum(), 0);
  // The thicknesses and the other edges stay as defined.
  EXPECT_EQ(ui::horizontalScrollBar().left(), 0);
  EXPECT_EQ(ui::horizontalScrollBar().height(), 15);
  EXPECT_EQ(ui::verticalScrollBar().top(), 0);
  EXPECT_EQ(ui::verticalScrollBar().width(), 16);
}

TEST_F(ViewGeometry, PresetSetsTheOuterSizeAndRangesFollowTheFrame) {
  struct Row {
    std::int32_t frameWidth, frameHeight;
    int horizontalMaximum, verticalMaximum;
  };
  const Row rows[] = {
      {1024, 768, 524, 468}, {320, 240, 0, 0}, {500, 300, 0, 0}, {40000, 40000, 32767, 32767}};
  for (const Row& row : rows) {
    setFrameSize(row.frameWidth, row.frameHeight);
    ui::mainWindow().setWidth(606);  // back to a start-like size, so the preset is a real change
    applyWindowPreset(800, 600);
    EXPECT_EQ(ui::mainWindow().width(), 800);
    EXPECT_EQ(ui::mainWindow().height(), 600);
    const BarPlacement bars = placement();
    EXPECT_EQ(bars.horizontalTop, 559);
    EXPECT_EQ(bars.horizontalWidth, 778);
    EXPECT_EQ(bars.verticalLeft, 778);
    EXPECT_EQ(bars.verticalHeight, 574);
    EXPECT_EQ(ui::horizontalScrollBar().maximum(), row.horizontalMaximum) << row.frameWidth;
    EXPECT_EQ(ui::verticalScrollBar().maximum(), row.verticalMaximum) << row.frameHeight;
  }
}

TEST_F(ViewGeometry, EachWriteOfAPresetLaysOutWithTheSizeOfThatMoment) {
  setFrameSize(1024, 768);
  ui::mainWindow().setWidth(800);  // width first: the height is still the start height
  EXPECT_EQ(ui::horizontalScrollBar().width(), 778);
  EXPECT_EQ(ui::horizontalScrollBar().top(), 385);
  EXPECT_EQ(ui::verticalScrollBar().maximum(), 768 - 426 + 300);
}

TEST_F(ViewGeometry, ATinyWindowClampsTheBarsAtZero) {
  ui::mainWindow().setWidth(10);
  ui::mainWindow().setHeight(30);
  EXPECT_EQ(ui::horizontalScrollBar().width(), 0);
  EXPECT_EQ(ui::verticalScrollBar().left(), 0)
      << "the vertical bar starts where the clamped horizontal one ends";
  EXPECT_EQ(ui::verticalScrollBar().height(), 4);
}

TEST_F(ViewGeometry, LayoutLeavesPositionsAndThePanelWhereTheyWere) {
  setFrameSize(1024, 768);
  applyWindowPreset(800, 600);
  ui::horizontalScrollBar().request(ScrollRequest::thumbPosition, 500);
  setFrameSize(320, 240);
  applyWindowPreset(1280, 800);
  EXPECT_EQ(ui::horizontalScrollBar().maximum(), 0);
  EXPECT_EQ(ui::horizontalScrollBar().position(), 500);
  EXPECT_EQ(ui::mainPanel().left(), -500);
}

TEST_F(ViewGeometry, BarRequestsMoveThePanelToTheNegatedPosition) {
  setFrameSize(1024, 768);
  applyWindowPreset(800, 600);
  auto& horizontal = ui::horizontalScrollBar();
  horizontal.request(ScrollRequest::thumbPosition, 10000);  // dragged past the far right
  EXPECT_EQ(horizontal.position(), 524);
  EXPECT_EQ(ui::mainPanel().left(), -524);
  horizontal.request(ScrollRequest::lineUp);
  EXPECT_EQ(ui::mainPanel().left(), -523);
  horizontal.request(ScrollRequest::pageUp);
  EXPECT_EQ(ui::mainPanel().left(), -513);
  horizontal.request(ScrollRequest::top);  // the minimum stays 1
  EXPECT_EQ(ui::mainPanel().left(), -1);

  ui::verticalScrollBar().request(ScrollRequest::lineDown);
  EXPECT_EQ(ui::mainPanel().top(), -2);
  EXPECT_EQ(ui::mainPanel().left(), -1) << "the vertical bar moves only the top";
}

TEST_F(ViewGeometry, WheelMovesOnePixelPerNotchVerticallyOnly) {
  struct Row {
    int position, steps, flags;
    int expectedPosition, expectedTop;
  };
  const Row rows[] = {
      {10, 3, 0, 7, -7},              // away from the user: up the frame
      {0, 2, 0, 0, 0},                // the bar stops at 0
      {1, 0, 0, 1, -1},               // less than a notch still applies the offset
      {468, -5, 0, 473, -473},        // past the maximum the panel keeps moving
      {20, 1, 2, 19, -19},            // Shift does not make it horizontal
      {32767, -1, 0, 32767, -32627},  // the bar stops at 32767, the panel at its own limit
  };
  setFrameSize(1024, 768);
  applyWindowPreset(800, 600);
  for (const Row& row : rows) {
    ui::verticalScrollBar().setPosition(row.position);
    ui::mainPanel().setLeft(-33);
    scrollByWheel(row.steps, row.flags);
    EXPECT_EQ(ui::verticalScrollBar().position(), row.expectedPosition) << row.position << " " << row.steps;
    EXPECT_EQ(ui::mainPanel().top(), row.expectedTop) << row.position << " " << row.steps;
    EXPECT_EQ(ui::mainPanel().left(), -33);
  }
}

}  // namespace
}  // namespace taliro::playback::test
