// Play, pause and stop on the headless main window: the caption of "播放" is the state, 时钟1 the clock.
#include <gtest/gtest.h>

#include "headless_player.h"

namespace taliro::playback::test {
namespace {

// Frame n is looked up as frameColours[n - 1], because the model's currentFrame counts from 1
// while a recording plays and 0 means that no frame has been shown since the start or a rewind.
constexpr std::uint32_t frameColours[] = {0x102030, 0x405060, 0x708090};

// Reads the panel's raster, which exists only once something has been drawn, so a test must let a
// tick draw a frame before it asks for a pixel.
graphics::Pixel panelPixel(int x, int y) {
  return ui::mainPanel().raster().at(x, y);
}

class PlaybackClock : public HeadlessPlayer {
 protected:
  // Three frames of 200 x 100 at 10 frames per second, each one colour.
  void loadThreeFrames() {
    std::vector<tools::RecordedFrame> frames;
    // One flat colour a frame makes a single pixel enough to tell which frame the panel holds.
    for (std::uint32_t colour : frameColours) frames.push_back(solidFrame(200, 100, colour));
    loadRecording({.width = 200, .height = 100, .framesPerSecond = 10}, frames);
  }
  // A point away from the counter and the pointer mark.
  static graphics::Pixel shownColour() { return panelPixel(150, 20) & 0xFFFFFF; }
};

TEST_F(PlaybackClock, IntervalFollowsTheFrameRateAndStartsOnlyAboveZero) {
  struct Row {
    std::int32_t framesPerSecond;
    int interval;
  };
  // The interval is 1000 / framesPerSecond in whole milliseconds, rounded down: 7 frames per
  // second gives 142. At 1001 the division yields 0, and rates of 0 or less also end as 0, which
  // leaves the clock stopped although the caption still turns to pause.
  const Row rows[] = {{25, 40}, {3, 333}, {7, 142}, {1000, 1}, {1001, 0}, {0, 0}, {-5, 0}};
  for (const Row& row : rows) {
    recording::recordingModel().framesPerSecond = row.framesPerSecond;
    togglePlayback();
    EXPECT_EQ(ui::frameTimer().interval(), row.interval) << row.framesPerSecond;
    EXPECT_EQ(playItemCaption(), pauseCaption()) << row.framesPerSecond;
    togglePlayback();
    EXPECT_EQ(ui::frameTimer().interval(), 0) << row.framesPerSecond;
    EXPECT_EQ(playItemCaption(), playCaption()) << row.framesPerSecond;
  }
}

TEST_F(PlaybackClock, PlaysEveryFrameOnceThenStopsWithTheLastFrameShown) {
  loadThreeFrames();
  togglePlayback();
  EXPECT_EQ(ui::frameTimer().interval(), 100);
  // A tick first moves on to the next frame and then shows it, so currentFrame is already n after
  // the nth tick.
  for (std::int32_t n = 1; n <= 3; ++n) {
    onClockTick();
    EXPECT_EQ(recording::recordingModel().currentFrame, n);
    EXPECT_EQ(shownColour(), frameColours[n - 1]) << "frame " << n;
  }
  // The fourth tick finds no frame left: it rewinds to 0 and stops the clock, but leaves the last
  // picture on the panel.
  onClockTick();
  EXPECT_EQ(recording::recordingModel().currentFrame, 0);
  EXPECT_EQ(playItemCaption(), playCaption());
  EXPECT_EQ(ui::frameTimer().interval(), 0);
  EXPECT_EQ(shownColour(), frameColours[2]);
}

TEST_F(PlaybackClock, PauseResumesWithTheNextFrameAndStopRewinds) {
  loadThreeFrames();
  togglePlayback();
  onClockTick();
  togglePlayback();  // pause after frame 1
  EXPECT_EQ(playItemCaption(), playCaption());
  EXPECT_EQ(ui::frameTimer().interval(), 0);
  // Pausing kept currentFrame at 1, so the next tick shows frame 2 rather than frame 1 again.
  togglePlayback();
  onClockTick();
  EXPECT_EQ(recording::recordingModel().currentFrame, 2);
  EXPECT_EQ(shownColour(), frameColours[1]);

  stopPlayback();
  EXPECT_EQ(recording::recordingModel().currentFrame, 0);
  EXPECT_EQ(shownColour(), frameColours[1]) << "stopping does not clear the panel";
  togglePlayback();
  onClockTick();
  EXPECT_EQ(recording::recordingModel().currentFrame, 1);
  EXPECT_EQ(shownColour(), frameColours[0]);
}

TEST_F(PlaybackClock, WithoutFramesTheFirstTickStops) {
  // The rate alone is set, so the clock does start; it is the frame count of 0 that makes the
  // first tick stop it.
  recording::recordingModel().framesPerSecond = 10;
  togglePlayback();
  onClockTick();
  EXPECT_EQ(recording::recordingModel().currentFrame, 0);
  EXPECT_EQ(playItemCaption(), playCaption());
  EXPECT_FALSE(ui::mainPanel().hasRaster()) << "nothing was drawn";
}

}  // namespace
}  // namespace taliro::playback::test
