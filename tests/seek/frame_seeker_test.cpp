// Seeking shows exactly what composing every frame in order shows, at any frame, forwards and backwards,
// on recordings made at random with every oddity a recording may hold.
#include "taliro/seek/frame_seeker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "assets/pointer_mark.h"
#include "core/panel_look.h"
#include "core/parsed_recording.h"
#include "graphics/jpeg_codec.h"
#include "seek/generated_recording.h"
#include "seek/tileless_recording.h"
#include "support/address_space_limit.h"
#include "support/bmp_fixture.h"
#include "support/sanitizers.h"
#include "taliro/recording_writer.h"
#include "taliro/seek/index_builder.h"

namespace taliro::tools::seek {
namespace {

struct OpenedRecording {
  std::string bytes;
  core::ParsedRecording parsed;
  CompositionBasis basis;
};

OpenedRecording open(std::string bytes) {
  OpenedRecording opened{std::move(bytes), {}, {}};
  opened.parsed = core::parseRecording(opened.bytes).value();
  const core::HeaderValues& header = opened.parsed.header;
  opened.basis = {.look = {.frameWidth = header.frameWidth,
                           .frameHeight = header.frameHeight,
                           .frameCount = opened.parsed.frames.frameCount(),
                           .caption = header.caption.value_or("")},
                  .canvasWidth = core::clampPanelExtent(header.frameWidth),
                  .canvasHeight = core::clampPanelExtent(header.frameHeight),
                  .initialStyle = core::initialTextStyle(graphics::fallbackDotsPerInch),
                  .background = core::initialPanelLook.background};
  return opened;
}

std::vector<std::uint32_t> pixelsOf(const graphics::Picture& picture) {
  return {picture.pixels().begin(), picture.pixels().end()};
}

// Every frame composed in order, from frame 0 (the empty canvas) on.
std::vector<std::vector<std::uint32_t>> framesInOrder(const OpenedRecording& opened,
                                                      graphics::ParallelDecoder& decoder) {
  FrameSeeker seeker = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  std::vector<std::vector<std::uint32_t>> frames{pixelsOf(seeker.picture())};
  for (std::int32_t n = 1; n <= opened.parsed.frames.frameCount(); ++n) {
    seeker.show(n);
    frames.push_back(pixelsOf(seeker.picture()));
  }
  return frames;
}

FrameSeeker indexedSeeker(const OpenedRecording& opened, graphics::ParallelDecoder& decoder) {
  FrameSeeker seeker = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  seeker.useIndex(std::make_unique<SeekIndex>(SeekIndex::build(opened.parsed.frames, opened.basis, 2)));
  return seeker;
}

TEST(FrameSeeker, EveryFrameReachedByAJumpEqualsComposingInOrder) {
  graphics::ParallelDecoder decoder(2);
  struct Scene {
    unsigned seed;
    std::int32_t width, height, frames;
  };
  for (const Scene& scene : {Scene{1, 203, 157, 150}, Scene{2, 160, 90, 120}, Scene{3, 95, 73, 100}}) {
    SCOPED_TRACE(scene.seed);
    const OpenedRecording opened =
        open(test::RecordingGenerator(scene.seed).generate(scene.width, scene.height, scene.frames).bytes);
    const auto expected = framesInOrder(opened, decoder);
    const std::int32_t frameCount = opened.parsed.frames.frameCount();

    FrameSeeker seeker = indexedSeeker(opened, decoder);
    std::vector<std::int32_t> targets;
    for (std::int32_t n = 0; n <= frameCount; ++n) targets.push_back(n);
    std::shuffle(targets.begin(), targets.end(), std::mt19937(scene.seed));
    for (std::int32_t n = frameCount; n >= 0; n -= 3) targets.push_back(n);  // backwards in steps
    for (std::int32_t n = 0; n <= frameCount; n += 7) targets.push_back(n);  // forwards in steps
    int fromIndex = 0, corrections = 0;
    for (std::int32_t n : targets) {
      seeker.show(n);
      ASSERT_EQ(seeker.shownFrame(), n);
      ASSERT_TRUE(pixelsOf(seeker.picture()) == expected[static_cast<std::size_t>(n)]) << "frame " << n;
      fromIndex += seeker.lastWork().stepsFromIndex > 0;
      corrections += seeker.lastWork().corrections;
    }
    EXPECT_GT(fromIndex, frameCount / 2) << "most jumps are drawn from the index";
    EXPECT_GT(corrections, 0) << "a JPEG that does not decode behind its header corrects the index";
  }
}

// Transparent pictures stacked on one cell, frame after frame, go past what the index keeps per region:
// those frames are reached from the last frame it proves, and still come out exactly right.
TEST(FrameSeeker, FramesTheIndexCannotProveAreComposedFromTheLastProvenOne) {
  const std::string icon(reinterpret_cast<const char*>(assets::pointerMarkIco().data()),
                         assets::pointerMarkIco().size());
  ASSERT_TRUE(isSeparatorSafePicture(icon));
  std::vector<RecordedFrame> frames;
  frames.push_back({{}, {3, 3}});
  for (int k = 1; k <= 100; ++k)
    frames[0].tiles.push_back({k, taliro::test::solidBmp(32, 24, 0x608000u + static_cast<std::uint32_t>(k))});
  for (int n = 2; n <= 80; ++n) {
    RecordedFrame frame{{{45, icon}}, {n, 3}};
    // The icon is 32 pixels tall and reaches into tile 55's cell as well: frame 70 covers both again.
    if (n == 70) {
      frame.tiles.push_back({45, taliro::test::solidBmp(32, 24, 0x506070)});
      frame.tiles.push_back({55, taliro::test::solidBmp(32, 24, 0x507060)});
    }
    frames.push_back(frame);
  }
  const OpenedRecording opened =
      open(*writeRecording({.width = 320, .height = 240, .framesPerSecond = 10}, frames));
  graphics::ParallelDecoder decoder(0);
  const auto expected = framesInOrder(opened, decoder);
  FrameSeeker seeker = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  seeker.useIndex(std::make_unique<SeekIndex>(SeekIndex::build(opened.parsed.frames, opened.basis, 0)));
  EXPECT_LT(seeker.index()->lastProvenFrame(60), 40) << "the stack on tile 45 is past what a region keeps";
  EXPECT_EQ(seeker.index()->lastProvenFrame(75), 75) << "frame 70 covered the cells again";
  for (std::int32_t n : {60, 5, 75, 50, 69, 80, 1, 40}) {
    seeker.show(n);
    ASSERT_TRUE(pixelsOf(seeker.picture()) == expected[static_cast<std::size_t>(n)]) << "frame " << n;
  }
}

// Frames without tiles still write their caption and counter: composed one by one, a long run of them
// costs seconds. A jump across them costs what the index proves still shows, not the frames passed.
TEST(FrameSeeker, AJumpAcrossFramesWithoutTilesComposesOnlyWhatStillShows) {
  constexpr std::int32_t frameCount = 20000;
  const OpenedRecording opened = open(test::tilelessRecording(frameCount));
  graphics::ParallelDecoder decoder(2);
  FrameSeeker seeker = indexedSeeker(opened, decoder);
  seeker.show(1);
  const std::int32_t targets[] = {frameCount, 2, frameCount - 1, frameCount / 2, 1};
  std::map<std::int32_t, std::vector<std::uint32_t>> shown;
  for (std::int32_t n : targets) {
    seeker.show(n);
    ASSERT_EQ(seeker.shownFrame(), n);
    const FrameSeeker::Work& work = seeker.lastWork();
    EXPECT_LT(work.framesInOrder + work.stepsFromIndex, 300) << "frame " << n;
    shown[n] = pixelsOf(seeker.picture());
  }
  FrameSeeker inOrder = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  for (const auto& [n, pixels] : shown) {
    inOrder.show(n);
    EXPECT_TRUE(pixelsOf(inOrder.picture()) == pixels) << "frame " << n;
  }
}

// An index of the first frames only knows them as the whole index does, and reaches the last of them.
TEST(FrameSeeker, AnIndexOfTheFirstFramesReachesTheLastOfThem) {
  graphics::ParallelDecoder decoder(2);
  const OpenedRecording opened = open(test::RecordingGenerator(7).generate(160, 90, 120).bytes);
  const auto expected = framesInOrder(opened, decoder);
  const SeekIndex whole = SeekIndex::build(opened.parsed.frames, opened.basis, 2);
  for (const std::int32_t last : {0, 1, 61, 120, 500}) {
    SCOPED_TRACE(last);
    SeekIndex first = SeekIndex::buildUpTo(opened.parsed.frames, opened.basis, last, 2);
    const std::int32_t known = std::min(last, 120);
    ASSERT_EQ(first.frameCount(), known);
    EXPECT_EQ(first.tileCount(), whole.tilesIn(1, known));
    EXPECT_EQ(first.visibleSteps(known), whole.visibleSteps(known));
    FrameSeeker seeker = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
    seeker.useIndex(std::make_unique<SeekIndex>(std::move(first)));
    seeker.show(known);
    EXPECT_TRUE(pixelsOf(seeker.picture()) == expected[static_cast<std::size_t>(known)]);
  }
}

// An index is built to show a frame only where composing the frames up to it in order costs more than
// drawing a whole frame's tiles. A frame the player ends on before it leaves nothing to spare.
TEST(FrameSeeker, AnIndexIsWorthBuildingOnlyWhereComposingInOrderCostsMore) {
  // Frame 1 draws four tiles, the others none: composing up to frame n costs n + 4.
  const OpenedRecording opened = open(test::tilelessRecording(300));
  for (const std::int32_t n : {2, 96, 97, 300}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FrameSeeker::indexWorthBuilding(opened.parsed.frames, n), n >= 97);
  }
  core::FrameEntries endsEarly = opened.parsed.frames;
  endsEarly.pointers[9] = "7";  // no second field: the player ends on frame 10
  EXPECT_FALSE(FrameSeeker::indexWorthBuilding(endsEarly, 300));
}

// Spread over calls that each stop at once, a seek composes one frame a call, forwards and backwards, and
// every frame on its way is the one composing in order gives; through the index a far frame takes few.
TEST(FrameSeeker, ASeekSpreadOverCallsShowsTrueFramesOnItsWay) {
  graphics::ParallelDecoder decoder(2);
  const OpenedRecording opened = open(test::RecordingGenerator(4).generate(120, 80, 60).bytes);
  const auto expected = framesInOrder(opened, decoder);
  const auto seekInSlices = [&](FrameSeeker& seeker, std::int32_t target) {
    int calls = 0;
    for (bool done = false; !done;) {
      done = seeker.showBy(target, FrameSeeker::Deadline::min());
      ++calls;
      EXPECT_TRUE(pixelsOf(seeker.picture()) == expected[static_cast<std::size_t>(seeker.shownFrame())])
          << "frame " << seeker.shownFrame() << " on the way to " << target;
    }
    return calls;
  };
  FrameSeeker unindexed = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  EXPECT_EQ(seekInSlices(unindexed, 60), 60);
  EXPECT_EQ(seekInSlices(unindexed, 30), 30) << "backwards starts over from the empty canvas";

  FrameSeeker indexed = indexedSeeker(opened, decoder);
  indexed.show(1);
  const std::int32_t far = indexed.index()->lastProvenFrame(60);
  ASSERT_GT(far, 20);
  EXPECT_LT(seekInSlices(indexed, far), far / 2) << "drawn from the index, not frame by frame";
}

// A picture whose header promises a tile that never decodes corrects the index, which then works its
// coverage out again over every frame after it. That goes on in slices too, not composing frame by frame,
// and the jump still ends on the right picture.
TEST(FrameSeeker, ACorrectionEarlyInALongRecordingIsWorkedOutInSlices) {
  constexpr std::int32_t frameCount = 20000;
  std::vector<std::uint8_t> grey(16 * 9 * 3, 0x80);
  const graphics::PixelRows rows{grey.data(), 16 * 3, 16, 9, graphics::PixelLayout::rgb24};
  std::string broken = graphics::encodeJpeg(rows, 90).value();
  broken.resize(broken.find("\xFF\xDA") + 2);  // whole up to its scan, which is missing
  ASSERT_TRUE(isSeparatorSafePicture(broken));
  const OpenedRecording opened = open(test::tilelessRecording(frameCount, broken));
  graphics::ParallelDecoder decoder(2);
  FrameSeeker seeker = indexedSeeker(opened, decoder);
  seeker.show(1);
  int calls = 0, framesComposed = 0, corrections = 0;
  while (!seeker.showBy(frameCount, FrameSeeker::Deadline::min())) {
    ++calls;
    framesComposed += seeker.lastWork().framesInOrder;
    corrections += seeker.lastWork().corrections;
  }
  EXPECT_EQ(corrections, 1);
  EXPECT_GT(calls, 10) << "the coverage is worked out over several calls";
  EXPECT_LT(framesComposed, 300);
  FrameSeeker inOrder = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  inOrder.show(frameCount);
  EXPECT_TRUE(pixelsOf(inOrder.picture()) == pixelsOf(seeker.picture()));
}

// While the index is built, each hand-over knows more frames. Seeks through one that knows only the first
// frames, to frames before, inside and beyond what it knows, forwards and backwards, and a seek that goes
// on after a larger one is handed over, all show what composing in order shows.
TEST(FrameSeeker, SeeksThroughAnIndexStillBeingBuiltEqualComposingInOrder) {
  graphics::ParallelDecoder decoder(2);
  const OpenedRecording opened = open(test::RecordingGenerator(6).generate(120, 80, 400).bytes);
  const auto expected = framesInOrder(opened, decoder);
  const std::int32_t frameCount = opened.parsed.frames.frameCount();
  const auto showsRightly = [&](const FrameSeeker& seeker) {
    return pixelsOf(seeker.picture()) == expected[static_cast<std::size_t>(seeker.shownFrame())];
  };
  IndexBuilder builder(opened.parsed.frames, opened.basis, 2);
  FrameSeeker seeker = FrameSeeker::create(opened.parsed.frames, opened.basis, decoder).value();
  std::vector<std::int32_t> known;
  while (builder.readMore()) {
    const std::int32_t indexed = builder.index().frameCount();
    known.push_back(indexed);
    if (known.size() % 4 != 1 && !builder.done()) continue;  // a few of the many hand-overs
    // On the way to the last frame when the index grows: the seek goes on through the new one.
    seeker.useIndex(std::make_unique<SeekIndex>(builder.index()));
    while (!seeker.showBy(frameCount, FrameSeeker::Deadline::min())) ASSERT_TRUE(showsRightly(seeker));
    for (std::int32_t n :
         {indexed, indexed / 2, std::min(frameCount, indexed + 40), 3, frameCount, 0, 1, indexed - 1}) {
      seeker.show(n);
      ASSERT_EQ(seeker.shownFrame(), n);
      ASSERT_TRUE(showsRightly(seeker)) << "frame " << n << " with " << indexed << " indexed";
    }
    seeker.show(indexed / 3);
  }
  EXPECT_GT(known.size(), 1u) << "the index was handed over before it was whole";
  EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
  EXPECT_EQ(known.back(), frameCount);
}

// A header may ask for frames of 32627 x 32627, 4.3 GB of canvas. The viewer refuses such a canvas before
// allocating it, and one it would take but the machine cannot give is an error too, never an abort.
TEST(FrameSeeker, ACanvasTooLargeToHoldIsAnErrorWithinAnAddressSpaceLimit) {
  if (taliro::test::underSanitizer())
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
  const OpenedRecording opened = open(test::RecordingGenerator(5).generate(40, 30, 5).bytes);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        taliro::test::limitAddressSpaceToCurrentPlus(256ULL << 20);
        graphics::ParallelDecoder decoder(0);
        const auto sized = [&](std::int32_t width, std::int32_t height) {
          CompositionBasis basis = opened.basis;
          basis.canvasWidth = width;
          basis.canvasHeight = height;
          return FrameSeeker::create(opened.parsed.frames, basis, decoder);
        };
        const auto largest = sized(32627, 32627);
        if (largest || largest.error().what.find("need 4060 MB") == std::string::npos) std::exit(1);
        if (sized(12000, 12000)) std::exit(2);  // 576 MB: within the viewer's limit, beyond this one
        std::exit(sized(640, 480) ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace taliro::tools::seek
