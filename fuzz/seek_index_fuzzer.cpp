// The viewer's seek index and seeker over a recording from the input (the input is the recording, with
// no player in front): the index is built over every frame, and jumps forwards and backwards must show
// exactly what composing the frames 1 to n in order shows, on a small recording. What the index promises
// of its own answers is checked as well: a proven frame is at or before the one asked for and its steps
// are in drawing order, each once, from no later frame.
//
// Limits of the harness, so that one run stays cheap: the canvas is held to maxCanvasSide pixels a side
// (the frame size of the header stays as read, so the grid and the tiles still land anywhere and must be
// clipped), and only recordings of at most maxSeekedFrames frames are composed.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/panel_look.h"
#include "core/parsed_recording.h"
#include "fuzz_support.h"
#include "graphics/parallel_decoder.h"
#include "taliro/seek/frame_seeker.h"
#include "taliro/seek/seek_index.h"

namespace {

using namespace taliro;
using namespace taliro::tools::seek;

constexpr std::int32_t maxCanvasSide = 256;
constexpr std::int32_t maxSeekedFrames = 64;

CompositionBasis basisOf(const core::ParsedRecording& parsed) {
  const core::HeaderValues& header = parsed.header;
  return {.look = {.frameWidth = header.frameWidth,
                   .frameHeight = header.frameHeight,
                   .frameCount = parsed.frames.frameCount(),
                   .caption = header.caption.value_or(core::ByteView())},
          .canvasWidth = std::min(core::clampPanelExtent(header.frameWidth), maxCanvasSide),
          .canvasHeight = std::min(core::clampPanelExtent(header.frameHeight), maxCanvasSide),
          .initialStyle = core::initialTextStyle(graphics::fallbackDotsPerInch),
          .background = core::initialPanelLook.background};
}

std::vector<graphics::Pixel> pixelsOf(const graphics::Picture& picture) {
  return {picture.pixels().begin(), picture.pixels().end()};
}

void checkProvenSteps(const SeekIndex& index, std::int32_t n) {
  const std::int32_t proven = index.lastProvenFrame(n);
  fuzz::require(proven >= 0 && proven <= n, "the proven frame is at or before the one asked for");
  const std::optional<std::vector<StepId>> steps = index.visibleSteps(proven);
  fuzz::require(steps.has_value(), "the steps of a proven frame are known");
  fuzz::require(
      std::adjacent_find(steps->begin(), steps->end(), std::greater_equal<StepId>()) == steps->end(),
      "visible steps are in drawing order, each once");
  fuzz::require(steps->empty() || frameOfStep(steps->back()) <= proven, "no step comes from a later frame");
  const std::int32_t good = index.lastGoodFrame(n);
  fuzz::require(good >= 0 && good <= n && (good == 0 || index.kindOf(good) != FrameKind::failed),
                "the last good frame is one that composes, at or before the one asked for");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const core::Checked<core::ParsedRecording> parsed = core::parseRecording(fuzz::textOf(data, size));
  if (!parsed) return 0;
  const core::FrameEntries& entries = parsed->frames;
  const std::int32_t frameCount = entries.frameCount();
  const CompositionBasis basis = basisOf(*parsed);
  SeekIndex index = SeekIndex::build(entries, basis, 0);
  fuzz::require(index.frameCount() == frameCount, "the index has every frame");
  if (frameCount > maxSeekedFrames) return 0;

  graphics::ParallelDecoder decoder(0);
  Result<FrameSeeker> inOrder = FrameSeeker::create(entries, basis, decoder);
  if (!inOrder) return 0;
  std::vector<std::vector<graphics::Pixel>> expected{pixelsOf(inOrder->picture())};
  for (std::int32_t n = 1; n <= frameCount; ++n) {
    inOrder->show(n);
    expected.push_back(pixelsOf(inOrder->picture()));
  }

  Result<FrameSeeker> seeker = FrameSeeker::create(entries, basis, decoder);
  fuzz::require(seeker.ok(), "a second canvas of the same size can be had");
  seeker->useIndex(std::make_unique<SeekIndex>(std::move(index)));
  // Backward jumps are drawn from the index, forward ones from it or in order, whichever costs less.
  const std::int32_t n = frameCount;
  for (std::int32_t target : {n, n / 2, 1, n - 1, 0, 3 * n / 4, n, n / 3}) {
    target = std::max(target, 0);
    checkProvenSteps(*seeker->index(), target);
    seeker->show(target);
    fuzz::require(seeker->shownFrame() == target, "the seeker shows the frame asked for");
    fuzz::require(pixelsOf(seeker->picture()) == expected[static_cast<std::size_t>(target)],
                  "a jump shows what composing in order shows");
  }
  return 0;
}
