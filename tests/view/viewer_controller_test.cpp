// What the viewer's keys and timeline do, headless: frame steps, jumps, speeds, idle skipping, play and
// pause, holding the timeline, and the message on a frame the player would end on.
#include "taliro/view/viewer_controller.h"

#include <gtest/gtest.h>

#include "core/panel_look.h"
#include "seek/tileless_recording.h"
#include "support/bmp_fixture.h"
#include "taliro/recording_writer.h"
#include "taliro/seek/index_builder.h"
#include "taliro/view/viewed_recording.h"

namespace taliro::tools::view {
namespace {

using namespace std::chrono_literals;
// Drives a ViewerController without a window, by key presses, direct actions and invented moments
// counted from this one. The fixture writes a small recording with a still stretch and one broken
// frame, parses it, and builds a seeker, an index and the controller on it. Key presses go through
// actionFor() and then act(), while tick() moves the shown frame on to the moment given. The last
// test checks the key table alone and needs no fixture.
const PlaybackClock::Instant start{};

// 100 frames at 4 fps of 40 x 30; frames 31 to 50 change nothing (5 s); frame 70 lacks its pointer entry's
// second field, so the player would end there.
std::string recordingBytes() {
  std::vector<RecordedFrame> frames;
  for (int n = 1; n <= 100; ++n) {
    const bool idle = n >= 31 && n <= 50;
    RecordedFrame frame{{}, {5, 5}};
    if (!idle)
      frame.tiles.push_back({1, taliro::test::solidBmp(40, 30, 0x505050 + static_cast<std::uint32_t>(n))});
    frames.push_back(frame);
  }
  std::string pointers = pointerSectionOf(frames);
  const std::size_t seventieth = [&] {
    std::size_t at = 0;
    for (int i = 1; i < 70; ++i) at = pointers.find("BBBB", at) + 4;
    return at;
  }();
  pointers.replace(seventieth, 3, "5");  // "5|5" becomes "5"
  return joinSections({pictureSectionOf(frames),
                       headerSectionOf({.width = 40, .height = 30, .framesPerSecond = 4}),
                       tileListSectionOf(frames), pointers});
}

class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = recordingBytes();
    parsed_ = core::parseRecording(bytes_).value();
    basis_ = {.look = {.frameWidth = 40, .frameHeight = 30, .frameCount = 100},
              .canvasWidth = 40,
              .canvasHeight = 30,
              .initialStyle = core::initialTextStyle(96),
              .background = core::initialPanelLook.background};
    seeker_ = std::make_unique<seek::FrameSeeker>(
        seek::FrameSeeker::create(parsed_.frames, basis_, decoder_).value());
    controller_ = std::make_unique<ViewerController>(*seeker_, parsed_.frames, 4);
    controller_->useIndex(
        std::make_unique<seek::SeekIndex>(seek::SeekIndex::build(parsed_.frames, basis_, 0)), start);
  }

  std::string bytes_;
  core::ParsedRecording parsed_;
  seek::CompositionBasis basis_;
  graphics::ParallelDecoder decoder_{0};
  std::unique_ptr<seek::FrameSeeker> seeker_;
  std::unique_ptr<ViewerController> controller_;
};

TEST_F(Controller, KeysStepAndJumpAsTheTableSays) {
  ViewerController& c = *controller_;
  EXPECT_EQ(c.frame(), 1);
  struct Row {
    KeyPress press;
    std::int32_t expected;
  };
  const Row rows[] = {
      {{Key::right}, 2}, {{Key::right, 0, true}, 12}, {{Key::right, 0, false, true}, 52},  // 10 s at 4 fps
      {{Key::left}, 51}, {{Key::left, 0, true}, 41},  {{Key::left, 0, false, true}, 1},
      {{Key::left}, 1},  {{Key::end}, 100},           {{Key::right}, 100},
      {{Key::home}, 1},
  };
  for (const Row& row : rows) {
    const std::int32_t before = c.frame();
    c.act(*actionFor(row.press), start);
    EXPECT_EQ(c.frame(), before) << "the key is answered before anything is composed";
    c.tick(start);
    EXPECT_EQ(c.frame(), row.expected);
    EXPECT_EQ(c.frameText(), "frame " + std::to_string(row.expected) + " / 100");
  }
}

TEST_F(Controller, SpaceAndSpeedsPlayInRealTime) {
  ViewerController& c = *controller_;
  c.act(ViewerAction::togglePlaying, start);
  EXPECT_TRUE(c.clock().playing());
  // At 4 fps a frame lasts 250 ms, so at 260 ms frame 2 has been due for 10 ms.
  EXPECT_TRUE(c.tick(start + 260ms));
  EXPECT_EQ(c.frame(), 2);
  c.act(*actionFor({Key::character, ']'}), start + 260ms);
  c.act(*actionFor({Key::character, '+'}), start + 260ms);
  EXPECT_EQ(c.speedText(), "4\u00D7");
  // The position moves from 0.26 s to 2.26 s, which is 9.04 intervals and therefore frame 10.
  c.tick(start + 260ms + 500ms);  // 0.5 s at 4x: 2 s of the recording, 8 frames
  EXPECT_EQ(c.frame(), 10);
  c.act(*actionFor({Key::character, '-'}), start + 760ms);
  c.act(*actionFor({Key::character, '['}), start + 760ms);
  // The third slower step: from 4x the speed goes through 2x and 1x to 0.5x.
  c.act(*actionFor({Key::character, '['}), start + 760ms);
  EXPECT_EQ(c.speedText(), "0.5\u00D7");
  // A frame step pauses; Ctrl and the ends keep playing.
  c.act(ViewerAction::tenSecondsOn, start + 1s);
  EXPECT_TRUE(c.clock().playing());
  c.act(ViewerAction::nextFrame, start + 1s);
  EXPECT_FALSE(c.clock().playing());
  c.act(ViewerAction::togglePlaying, start + 2s);
  c.act(ViewerAction::togglePlaying, start + 3s);
  EXPECT_FALSE(c.clock().playing());
}

TEST_F(Controller, IdleSkippingPlaysTheStillStretchInHalfASecond) {
  ViewerController& c = *controller_;
  // Frame 30 is the last one before the still stretch, so the whole stretch lies ahead when
  // playback starts.
  c.seekTo(30, start);
  c.act(*actionFor({Key::character, 'i'}), start);
  EXPECT_EQ(c.speedText(), "1\u00D7  idle skipped");
  c.act(ViewerAction::togglePlaying, start);
  c.tick(start + 250ms + 520ms);  // frame 30 (0.25 s), the 20 still frames (0.5 s), then frame 51
  EXPECT_EQ(c.frame(), 51);
}

TEST_F(Controller, TheTimelineHoldsPlaybackWhileItIsDragged) {
  ViewerController& c = *controller_;
  c.act(ViewerAction::togglePlaying, start);
  c.holdTimeline(start + 100ms);
  for (std::int32_t n : {20, 60, 45}) {
    c.seekTo(n, start + 200ms);
    EXPECT_EQ(c.seeking(), n);
    c.tick(start + 200ms);
    EXPECT_EQ(c.frame(), n);
    EXPECT_FALSE(c.clock().playing());
  }
  c.releaseTimeline(start + 300ms);
  EXPECT_TRUE(c.clock().playing());
  EXPECT_EQ(c.timeText(), "00:11 / 00:25");
}

TEST_F(Controller, AFrameThePlayerWouldEndOnIsMarkedAndShowsTheLastGoodPicture) {
  ViewerController& c = *controller_;
  EXPECT_EQ(c.problemFrames(), std::vector<std::int32_t>{70});
  c.seekTo(69, start);
  c.tick(start);
  const std::vector<std::uint32_t> good(c.picture().pixels().begin(), c.picture().pixels().end());
  EXPECT_EQ(c.frameProblem(), "");
  c.seekTo(70, start);
  c.tick(start);
  EXPECT_EQ(c.frame(), 70);
  EXPECT_EQ(std::vector<std::uint32_t>(c.picture().pixels().begin(), c.picture().pixels().end()), good);
  EXPECT_NE(c.frameProblem().find("frame 70: pointer fields: index 2 above the count"), std::string::npos)
      << c.frameProblem();
  c.act(ViewerAction::nextFrame, start);
  c.tick(start);
  EXPECT_EQ(c.frame(), 71);
}

// A controller over a long tileless recording of frameCount frames, with no index yet.
struct TilelessViewer {
  explicit TilelessViewer(std::int32_t frameCount)
      : bytes(seek::test::tilelessRecording(frameCount)),
        parsed(core::parseRecording(bytes).value()),
        basis(seek::test::tilelessBasis(frameCount)),
        seeker(seek::FrameSeeker::create(parsed.frames, basis, decoder).value()),
        controller(seeker, parsed.frames, 10) {}

  std::string bytes;
  core::ParsedRecording parsed;
  seek::CompositionBasis basis;
  graphics::ParallelDecoder decoder{0};
  seek::FrameSeeker seeker;
  ViewerController controller;
};

// Before the index is there, End over 20,000 frames composes them all: it goes on in slices between the
// window's events (the next one due at once), and finishes through the index once that is handed over.
TEST(ControllerBeforeTheIndex, ALongSeekGoesOnInSlicesAndTheIndexFinishesIt) {
  constexpr std::int32_t frameCount = 20000;
  TilelessViewer viewer(frameCount);
  const core::ParsedRecording& parsed = viewer.parsed;
  const seek::CompositionBasis& basis = viewer.basis;
  ViewerController& c = viewer.controller;
  c.act(ViewerAction::lastFrame, start);
  ASSERT_EQ(c.seeking(), frameCount);
  EXPECT_LT(c.frame(), frameCount);
  EXPECT_EQ(c.untilNextFrame(start), std::chrono::nanoseconds{0});
  const std::int32_t firstSlice = c.frame();
  EXPECT_TRUE(c.tick(start));
  EXPECT_GT(c.frame(), firstSlice);
  c.act(ViewerAction::previousFrame, start);
  EXPECT_EQ(c.seeking(), frameCount - 1) << "a step goes from where the seek is going";

  c.useIndex(std::make_unique<seek::SeekIndex>(seek::SeekIndex::build(parsed.frames, basis, 0)), start);
  EXPECT_TRUE(c.tick(start));
  EXPECT_EQ(c.frame(), frameCount - 1);
  EXPECT_EQ(c.seeking(), std::nullopt);
  EXPECT_EQ(c.untilNextFrame(start), std::nullopt);
}

// While the index is built the message line gives its percent, End goes through the part indexed so far
// and on from there, and the frame it lands on is the one composing in order gives; once the index is
// whole the line has nothing more to say.
TEST(ControllerWhileIndexing, SeeksUseWhatIsIndexedAndTheMessageLineGivesThePercent) {
  constexpr std::int32_t frameCount = 2000;
  TilelessViewer viewer(frameCount);
  const core::ParsedRecording& parsed = viewer.parsed;
  const seek::CompositionBasis& basis = viewer.basis;
  graphics::ParallelDecoder& decoder = viewer.decoder;
  ViewerController& c = viewer.controller;
  EXPECT_EQ(c.indexingText(), "Indexing for instant seeking: 0 %");

  seek::IndexBuilder builder(parsed.frames, basis, 0);
  while (builder.index().frameCount() < frameCount * 3 / 4) builder.readMore();
  c.useIndex(std::make_unique<seek::SeekIndex>(builder.index()), start);
  EXPECT_EQ(c.indexingText(), "Indexing for instant seeking: " +
                                  std::to_string(builder.index().frameCount() * 100 / frameCount) + " %");
  c.act(ViewerAction::lastFrame, start);
  for (int ticks = 0; c.seeking() && ticks < 1000; ++ticks) c.tick(start);
  ASSERT_EQ(c.frame(), frameCount);
  const std::vector<std::uint32_t> shown(c.picture().pixels().begin(), c.picture().pixels().end());
  seek::FrameSeeker inOrder = seek::FrameSeeker::create(parsed.frames, basis, decoder).value();
  inOrder.show(frameCount);
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), inOrder.picture().pixels().begin()));

  while (builder.readMore()) {
  }
  c.useIndex(std::make_unique<seek::SeekIndex>(std::move(builder).take()), start);
  EXPECT_EQ(c.indexingText(), "");
}

TEST(ViewerKeys, EveryKeyOfTheViewerHasItsAction) {
  struct Row {
    KeyPress press;
    std::optional<ViewerAction> expected;
  };
  const Row rows[] = {
      {{Key::character, ' '}, ViewerAction::togglePlaying},
      {{Key::character, '1'}, ViewerAction::toggleActualSize},
      {{Key::character, 'f'}, ViewerAction::toggleFullScreen},
      {{Key::character, 'S', true}, ViewerAction::saveFrame},
      {{Key::character, '+', true}, ViewerAction::faster},
      {{Key::escape}, ViewerAction::leave},
      {{Key::character, 's', false, true}, std::nullopt},  // Ctrl+S is not S
      {{Key::left, 0, true, true}, std::nullopt},
      {{Key::character, 'x'}, std::nullopt},
  };
  // Both sides are optionals, so a press without an action must give an empty result.
  for (const Row& row : rows) EXPECT_EQ(actionFor(row.press), row.expected) << row.press.character;
}

}  // namespace
}  // namespace taliro::tools::view
