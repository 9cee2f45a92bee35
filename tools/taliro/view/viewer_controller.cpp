#include "taliro/view/viewer_controller.h"

#include <algorithm>

#include "taliro/view/control_texts.h"

namespace taliro::tools::view {
namespace {

constexpr std::int32_t framesPerShiftStep = 10;
constexpr double secondsPerCtrlStep = 10;
// The longest the viewer composes without looking at its window again.
constexpr std::chrono::milliseconds seekSlice{40};

}  // namespace

ViewerController::ViewerController(seek::FrameSeeker& seeker, const core::FrameEntries& entries,
                                   std::int32_t framesPerSecond)
    : seeker_(&seeker),
      entries_(&entries),
      rate_(playingRate(framesPerSecond)),
      clock_(entries.frameCount(), rate_, {}) {
  seeker_->show(std::min(1, entries.frameCount()));
}

void ViewerController::useIndex(std::unique_ptr<seek::SeekIndex> index, Instant now) {
  problemFrames_ = index->failedFrames();
  clock_.setIdleRuns(index->idleRuns(), now);
  seeker_->useIndex(std::move(index));
}

std::string ViewerController::indexingText() const {
  const seek::SeekIndex* index = seeker_->index();
  const std::int32_t indexed = index ? index->frameCount() : 0;
  if (indexed == frameCount()) return {};
  return view::indexingText(indexed, frameCount());
}

// A key is answered at once: the frame it asks for is composed by the ticks after it, between the window's
// events, so that a key never waits for more than the slice of work under way when it came.
void ViewerController::jumpTo(std::int32_t frame, Instant now) {
  clock_.seek(frame, now);
  const std::int32_t target = clock_.frameAt(now);
  seeking_ = target == this->frame() ? std::nullopt : std::optional(target);
}

void ViewerController::showClockFrame(Instant now) {
  const std::int32_t target = clock_.frameAt(now);
  // The slice is real time: composing takes it whatever time the caller names.
  const bool shown = seeker_->showBy(target, std::chrono::steady_clock::now() + seekSlice);
  seeking_ = shown ? std::nullopt : std::optional(target);
}

// A frame step looks at single frames: playback pauses for it.
void ViewerController::stepTo(std::int32_t frame, Instant now) {
  clock_.pause(now);
  jumpTo(frame, now);
}

void ViewerController::act(ViewerAction action, Instant now) {
  // Steps go from the frame a seek is on its way to, not from where it has got to.
  const std::int32_t n = seeking_.value_or(frame());
  const auto tenSeconds = static_cast<std::int32_t>(secondsPerCtrlStep * rate_);
  switch (action) {
    case ViewerAction::togglePlaying:
      clock_.togglePlaying(now);
      tick(now);
      break;
    case ViewerAction::previousFrame:
      return stepTo(n - 1, now);
    case ViewerAction::nextFrame:
      return stepTo(n + 1, now);
    case ViewerAction::tenFramesBack:
      return stepTo(n - framesPerShiftStep, now);
    case ViewerAction::tenFramesOn:
      return stepTo(n + framesPerShiftStep, now);
    case ViewerAction::tenSecondsBack:
      return jumpTo(n - tenSeconds, now);
    case ViewerAction::tenSecondsOn:
      return jumpTo(n + tenSeconds, now);
    case ViewerAction::firstFrame:
      return jumpTo(1, now);
    case ViewerAction::lastFrame:
      return jumpTo(frameCount(), now);
    case ViewerAction::slower:
      return clock_.slower(now);
    case ViewerAction::faster:
      return clock_.faster(now);
    case ViewerAction::toggleIdleSkipping:
      return clock_.toggleIdleSkipping(now);
    case ViewerAction::saveFrame:
    case ViewerAction::toggleActualSize:
    case ViewerAction::toggleFullScreen:
    case ViewerAction::leave:
      break;
  }
}

void ViewerController::holdTimeline(Instant now) {
  // Must be read before the pause, or the release could not tell that playback was running.
  playingBeforeHold_ = clock_.playing();
  clock_.pause(now);
}

void ViewerController::seekTo(std::int32_t frame, Instant now) {
  jumpTo(frame, now);
}

void ViewerController::releaseTimeline(Instant now) {
  if (playingBeforeHold_) clock_.play(now);
  // Cleared so that a release without a hold before it does not start playback.
  playingBeforeHold_ = false;
}

bool ViewerController::tick(Instant now) {
  clock_.pauseAtEnd(now);
  const std::int32_t before = frame();
  if (clock_.frameAt(now) == before) {
    seeking_.reset();
    return false;
  }
  showClockFrame(now);
  return frame() != before;
}

std::optional<std::chrono::nanoseconds> ViewerController::untilNextFrame(Instant now) const {
  if (seeking_) return std::chrono::nanoseconds{0};
  return clock_.untilNextFrame(now);
}

std::string ViewerController::frameProblem() const {
  if (frame() == 0) return {};
  // Reading the frame again, not searching problemFrames_, gives the reason too and works before
  // the index arrives.
  const core::Checked<core::Frame> read = core::readFrame(*entries_, frame());
  if (read) return {};
  return "The player stops here (" + read.error().describe() + "); the last good picture is shown";
}

std::string ViewerController::timeText() const {
  // The qualifier is needed: inside the class the member of the same name hides the free function.
  return view::timeText(frame(), frameCount(), rate_);
}

std::string ViewerController::frameText() const {
  return view::frameText(frame(), frameCount());
}

std::string ViewerController::speedText() const {
  return view::speedText(clock_.speed(), clock_.skippingIdle());
}

}  // namespace taliro::tools::view
