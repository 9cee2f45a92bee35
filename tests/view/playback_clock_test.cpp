// The viewer's clock: real time at every speed, frames skipped rather than time, idle stretches shortened.
#include "taliro/view/playback_clock.h"

#include <gtest/gtest.h>

namespace taliro::tools::view {
namespace {

using namespace std::chrono_literals;
using Instant = PlaybackClock::Instant;

// Feeds the schedule and the clock with invented moments counted from this fixed one, so nothing
// sleeps and results do not depend on the machine's speed. The schedule tests check the mapping
// between frames and seconds, with and without compressed idle runs. The clock tests then play,
// pause, seek and change speed at given moments and ask which frame is due. Within a test the
// moments never run backwards.
const Instant start{};

TEST(FrameSchedule, FramesLastOneIntervalAndLongIdleRunsShareHalfASecond) {
  // 10 frames a second; frames 4 to 33 (3 s) are compressed to 0.5 s.
  const FrameSchedule plain(100, 10);
  // A run is its first frame and its length, so {4, 30} ends with frame 33.
  const FrameSchedule compressed(100, 10, {{4, 30}});
  struct Row {
    std::int32_t frame;
    double plainStart;
    double compressedStart;
  };
  // Inside the run a frame lasts 0.5 / 30 s, so frame 34 starts at 0.3 + 0.5 = 0.8 s. Frame 101,
  // one past the last, stands for the end of the recording.
  const Row rows[] = {{1, 0.0, 0.0},  {4, 0.3, 0.3},  {5, 0.4, 0.3 + 0.5 / 30},
                      {34, 3.3, 0.8}, {35, 3.4, 0.9}, {101, 10.0, 7.5}};
  for (const Row& row : rows) {
    EXPECT_NEAR(plain.startOf(row.frame), row.plainStart, 1e-9) << row.frame;
    EXPECT_NEAR(compressed.startOf(row.frame), row.compressedStart, 1e-9) << row.frame;
  }
  EXPECT_NEAR(compressed.duration(), 7.5, 1e-9);
  for (std::int32_t n = 1; n <= 100; ++n) {
    EXPECT_EQ(plain.frameAt(plain.startOf(n)), n);
    // The small step forwards keeps rounding in the compressed start times from landing just
    // before the frame.
    EXPECT_EQ(compressed.frameAt(compressed.startOf(n) + 1e-6), n);
  }
  EXPECT_EQ(plain.frameAt(-1), 1);
  EXPECT_EQ(plain.frameAt(50), 100);
  EXPECT_EQ(FrameSchedule(0, 10).frameAt(0), 0);
}

TEST(FrameSchedule, OnlyRunsLongerThanTwoSecondsAreCompressed) {
  const std::vector<FrameRun> idle{{2, 20}, {30, 21}, {60, 5}, {80, 100}};
  // Two seconds are 20 frames at 10 fps, so a run of 20 stays and one of 21 is compressed. At 2
  // fps the limit is 4 frames, and even the run of 5 counts.
  EXPECT_EQ(longIdleRuns(idle, 10), (std::vector<FrameRun>{{30, 21}, {80, 100}}));
  EXPECT_EQ(longIdleRuns(idle, 2), (std::vector<FrameRun>{{2, 20}, {30, 21}, {60, 5}, {80, 100}}));
}

TEST(PlaybackClock, KeepsRealTimeAtEverySpeedAndSkipsFramesInstead) {
  for (std::size_t step = 0; step < playbackSpeeds.size(); ++step) {
    PlaybackClock clock(10000, 10, {});
    // A new clock stands at normalSpeed, so at most one of these two loops does anything.
    for (std::size_t i = normalSpeed; i < step; ++i) clock.faster(start);
    for (std::size_t i = step; i < normalSpeed; ++i) clock.slower(start);
    ASSERT_EQ(clock.speed(), playbackSpeeds[step]);
    clock.play(start);
    // However late the front end asks, the answer is the frame of that moment.
    for (auto elapsed : {0ms, 33ms, 1013ms, 4007ms}) {
      // A frame lasts 100 ms at 1x: after 1013 ms at 2x, 20.26 frames have passed and frame 21 is
      // due. The tiny addition keeps a product just below a whole number from being cut down.
      const auto expected = 1 + static_cast<std::int32_t>(elapsed.count() / 100.0 * clock.speed() + 1e-9);
      EXPECT_EQ(clock.frameAt(start + elapsed), expected) << clock.speed() << "x after " << elapsed.count();
    }
  }
}

TEST(PlaybackClock, WaitsExactlyUntilTheNextFrameStarts) {
  PlaybackClock clock(100, 4, {});
  EXPECT_EQ(clock.untilNextFrame(start), std::nullopt);
  clock.play(start);
  EXPECT_EQ(clock.untilNextFrame(start + 100ms), 150ms);
  clock.faster(start + 100ms);
  // 150 ms of frame 1 are left, and at double speed they pass in 75 ms.
  EXPECT_EQ(clock.untilNextFrame(start + 100ms), 75ms);
  EXPECT_EQ(clock.frameAt(start + 175ms), 2);
}

TEST(PlaybackClock, PauseSeekAndSpeedChangesKeepThePosition) {
  PlaybackClock clock(1000, 10, {});
  clock.play(start);
  // The pause falls halfway through frame 11, and the clock keeps that half: after resuming, frame
  // 12 comes 50 ms later, between the two checks.
  clock.pause(start + 1050ms);
  EXPECT_EQ(clock.frameAt(start + 9s), 11);
  clock.play(start + 10s);
  EXPECT_EQ(clock.frameAt(start + 10s + 40ms), 11);
  EXPECT_EQ(clock.frameAt(start + 10s + 60ms), 12);
  clock.seek(500, start + 11s);
  EXPECT_EQ(clock.frameAt(start + 11s), 500);
  clock.faster(start + 11s + 50ms);  // halfway through frame 500, then at 2x
  // The 50 ms left of frame 500 take 25 ms at 2x, so the change comes 75 ms after the seek.
  EXPECT_EQ(clock.frameAt(start + 11s + 74ms), 500);
  EXPECT_EQ(clock.frameAt(start + 11s + 76ms), 501);
  clock.seek(5000, start + 12s);
  EXPECT_EQ(clock.frameAt(start + 12s), 1000);
  clock.seek(-3, start + 12s);
  EXPECT_EQ(clock.frameAt(start + 12s), 1);
}

TEST(PlaybackClock, SpeedStaysWithinItsSteps) {
  PlaybackClock clock(10, 10, {});
  for (int i = 0; i < 10; ++i) clock.slower(start);
  EXPECT_EQ(clock.speed(), 0.25);
  for (int i = 0; i < 10; ++i) clock.faster(start);
  EXPECT_EQ(clock.speed(), 16);
}

TEST(PlaybackClock, StopsOnTheLastFrameAndPlaysAgainFromTheFirst) {
  PlaybackClock clock(20, 10, {});
  clock.play(start);
  // Frame 20 starts at 1.9 s and still gets its full interval; the end is at 2 s.
  EXPECT_FALSE(clock.pauseAtEnd(start + 1900ms));
  EXPECT_TRUE(clock.pauseAtEnd(start + 2500ms));
  EXPECT_FALSE(clock.playing());
  EXPECT_EQ(clock.frameAt(start + 3s), 20);
  clock.play(start + 3s);
  EXPECT_EQ(clock.frameAt(start + 3s), 1);
}

TEST(PlaybackClock, IdleSkippingShortensLongRunsAndKeepsTheFrameOnScreen) {
  // 10 fps; frames 11 to 60 (5 s) change nothing.
  PlaybackClock clock(100, 10, {{11, 50}});
  clock.play(start);
  EXPECT_EQ(clock.frameAt(start + 1500ms), 16);
  // Frame 16 now starts at a different time in the schedule, so the clock must convert its
  // position for the frame to stay. Compressed, a frame of the run lasts 0.5 s / 50 = 10 ms.
  clock.toggleIdleSkipping(start + 1500ms);
  EXPECT_TRUE(clock.skippingIdle());
  EXPECT_EQ(clock.frameAt(start + 1500ms), 16);
  // The rest of the run, 45 frames, now takes 0.45 s; frame 61 follows at once after it.
  EXPECT_EQ(clock.frameAt(start + 1500ms + 445ms), 60);
  EXPECT_EQ(clock.frameAt(start + 1500ms + 455ms), 61);
  clock.toggleIdleSkipping(start + 2s);
  EXPECT_EQ(clock.frameAt(start + 2s), 61);
}

TEST(PlaybackClock, ARecordingWithoutFramesNeverPlays) {
  PlaybackClock clock(0, 10, {});
  clock.play(start);
  EXPECT_FALSE(clock.playing());
  EXPECT_EQ(clock.frameAt(start + 1s), 0);
  // A rate of zero or below is replaced by one frame a second.
  EXPECT_EQ(playingRate(0), 1.0);
  EXPECT_EQ(playingRate(-7), 1.0);
  EXPECT_EQ(playingRate(25), 25.0);
}

}  // namespace
}  // namespace taliro::tools::view
