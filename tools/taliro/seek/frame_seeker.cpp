#include "taliro/seek/frame_seeker.h"

#include <algorithm>
#include <string>

#include "graphics/drawing.h"

namespace taliro::tools::seek {
namespace {

// Costs counted in tile pictures and frames (reading a frame, its caption, counter and pointer together
// cost about one tile picture). Drawing from the index costs at least the steps it proves, about one per
// region of the frame.
constexpr std::int64_t leastCostFromIndex = core::tileCount;

}  // namespace

bool FrameSeeker::indexWorthBuilding(const core::FrameEntries& entries, std::int32_t n) {
  std::int64_t inOrder = 0;
  for (std::int32_t f = 1; f <= std::min(n, entries.frameCount()); ++f) {
    const core::Checked<core::Frame> frame = core::readFrame(entries, f);
    // Composing in order ends at a frame the player would end on.
    if (!frame) return false;
    inOrder += static_cast<std::int64_t>(frame->tiles.size()) + 1;
    if (inOrder > leastCostFromIndex) return true;
  }
  return false;
}

Result<FrameSeeker> FrameSeeker::create(const core::FrameEntries& entries, const CompositionBasis& basis,
                                        graphics::ParallelDecoder& decoder) {
  const std::int64_t bytes = std::int64_t{basis.canvasWidth} * basis.canvasHeight *
                             static_cast<std::int64_t>(sizeof(graphics::Pixel));
  if (bytes > maxCanvasBytes) {
    return makeError("frames of " + std::to_string(basis.canvasWidth) + " x " +
                     std::to_string(basis.canvasHeight) + " need " + std::to_string(bytes >> 20) +
                     " MB to compose; the viewer composes frames of up to " +
                     std::to_string(maxCanvasBytes >> 20) + " MB");
  }
  Result<core::FrameCanvas> canvas =
      core::FrameCanvas::create(basis.canvasWidth, basis.canvasHeight, basis.initialStyle, basis.background);
  if (!canvas) return canvas.error();
  return FrameSeeker(entries, basis, decoder, std::move(canvas).value());
}

void FrameSeeker::startOver() {
  graphics::Picture& picture = canvas_.canvas().picture;
  graphics::fillRectangle(picture, 0, 0, picture.width(), picture.height(), basis_.background);
  canvas_.canvas().style = basis_.initialStyle;
  compositor_ = std::make_unique<core::FrameCompositor>(basis_.layers);
  shown_ = 0;
}

bool FrameSeeker::showBy(std::int32_t n, Deadline deadline) {
  work_ = {};
  n = std::clamp(n, 0, entries_->frameCount());
  if (n == shown_) return true;
  if (!index_) {
    if (n < shown_) startOver();
    composeInOrder(n, deadline);
    return shown_ == n;
  }
  // The frames between in order, or the steps the index proves and the frames after the proven frame. A
  // long run of frames without tiles is thus not composed frame by frame. An index still being built
  // knows the first frames only: the frames after those are composed in order whichever way is taken, so
  // the ways are weighed up to the last it knows.
  const std::int32_t known = std::min(n, index_->frameCount());
  std::int64_t inOrder = INT64_MAX;
  if (n > shown_) inOrder = known > shown_ ? index_->tilesIn(shown_ + 1, known) + (known - shown_) : 0;
  // After a correction the index works its coverage out again, which costs far less than composing.
  if (inOrder > leastCostFromIndex && !index_->coversUpTo(known) && !index_->extendCoverage(deadline)) {
    return false;
  }
  const std::int32_t proven = index_->lastProvenFrame(known);
  const std::int64_t fromIndex = leastCostFromIndex + index_->tilesIn(proven + 1, known) + (known - proven);
  if (inOrder > fromIndex) {
    drawFromIndex(proven);
    if (shown_ == n || std::chrono::steady_clock::now() >= deadline) return shown_ == n;
  }
  composeInOrder(n, deadline);
  return shown_ == n;
}

void FrameSeeker::composeInOrder(std::int32_t last, Deadline deadline) {
  // A frame the player would end on draws nothing: the canvas keeps the last good frame.
  while (shown_ < last) {
    compositor_->compose(*entries_, ++shown_, basis_.look, canvas_.canvas(), *decoder_);
    ++work_.framesInOrder;
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
}

void FrameSeeker::drawFromIndex(std::int32_t n) {
  for (;;) {
    startOver();
    const std::optional<std::vector<StepId>> steps = index_->visibleSteps(n);
    if (steps && drawVisibleSteps(*steps)) break;
    // A correction may leave the frame unproven: then from the proven frame before it, in order.
    n = index_->lastProvenFrame(n);
  }
  const std::int32_t firstComposed = index_->firstComposedFrame();
  canvas_.canvas().style = basis_.layers.overlay && firstComposed != 0 && firstComposed <= n
                               ? basis_.settledStyle()
                               : basis_.initialStyle;
  if (const std::int32_t good = index_->lastGoodFrame(n); good != 0 && basis_.layers.pointer) {
    compositor_->placePointer(canvas_.canvas(), core::readFrame(*entries_, good)->pointer);
  }
  shown_ = n;
}

// False when a tile picture turned out other than its header promised: the index is corrected and the
// frame has to be drawn again.
bool FrameSeeker::drawVisibleSteps(const std::vector<StepId>& steps) {
  std::vector<StepId> tileSteps;
  std::vector<graphics::PictureRequest> pictures;
  for (StepId step : steps) {
    if (slotOfStep(step) == captionSlot || slotOfStep(step) == counterSlot) continue;
    tileSteps.push_back(step);
    const SeekIndex::TileStep tile = index_->tileOf(step);
    pictures.push_back({tile.bytes, core::tileWindow(canvas_.canvas(), tile.place)});
  }
  std::vector<std::pair<StepId, std::optional<graphics::PictureShape>>> corrections;
  auto nextStep = steps.begin();
  const auto drawTextsBefore = [&](StepId limit) {
    for (; nextStep != steps.end() && *nextStep < limit; ++nextStep) drawText(*nextStep);
  };
  decoder_->decodeInOrder(pictures, [&](std::size_t i, const Result<graphics::ClippedPicture>& picture) {
    drawTextsBefore(tileSteps[i]);
    ++nextStep;
    ++work_.stepsFromIndex;
    const SeekIndex::TileStep tile = index_->tileOf(tileSteps[i]);
    const std::optional<graphics::PictureShape> shape =
        picture ? std::optional(picture->shape) : std::optional<graphics::PictureShape>();
    if (shape != tile.shape) corrections.emplace_back(tileSteps[i], shape);
    if (picture) core::drawTile(canvas_.canvas(), *picture, tile.place);
  });
  drawTextsBefore(UINT64_MAX);
  for (const auto& [step, shape] : corrections) index_->correct(step, shape);
  work_.corrections += static_cast<std::int32_t>(corrections.size());
  return corrections.empty();
}

void FrameSeeker::drawText(StepId step) {
  ++work_.stepsFromIndex;
  const std::int32_t n = frameOfStep(step);
  core::Canvas canvas = canvas_.canvas();
  if (slotOfStep(step) == captionSlot) {
    canvas.style = n == index_->firstComposedFrame() ? basis_.initialStyle : basis_.settledStyle();
    core::writeCaption(canvas, basis_.look);
  } else {
    canvas.style = basis_.settledStyle();
    core::writeCounter(canvas, n, basis_.look);
  }
}

}  // namespace taliro::tools::seek
