#include "taliro/record/screen_recorder.h"

#include "core/pointer_position.h"
#include "taliro/record/tick_schedule.h"

namespace taliro::tools {
namespace {

using Clock = TickSchedule::Clock;

class RecorderLoop {
 public:
  RecorderLoop(const RecorderParts& parts, const RecordingPace& pace)
      : parts_(parts),
        pace_(pace),
        ticksStart_(Clock::now()),
        schedule_(ticksStart_, pace.framesPerSecond),
        pointer_(pace.pointerShown ? core::PointerPosition{} : core::pointerOutOfSight) {}

  Result<RecordingOutcome> run(const std::function<void(const Progress&)>& onFrame) {
    for (;;) {
      const TickSchedule::Next next = schedule_.next(lastTick_, Clock::now());
      if (auto error = storeMissedTicks(next.missed)) return endOrFail(*error);
      if (limitReached()) return end(RecordingEnd::frameLimit);
      if (parts_.stops.waitUntil(schedule_.timeOf(next.tick))) return end(RecordingEnd::stopSignal);
      if (parts_.pauses.toggled()) {
        if (!waitWhilePaused(onFrame)) return end(RecordingEnd::stopSignal);
        continue;
      }
      capture::GrabbedFrame grabbed;
      auto status = parts_.capture.grab(grabbed);
      if (!status) {
        outcome_.problem = status.error().what;
        return end(RecordingEnd::displayLost);
      }
      if (*status == capture::GrabStatus::windowClosed) return end(RecordingEnd::windowClosed);
      if (auto error = storeFrame(grabbed, next.tick)) return endOrFail(*error);
      lastTick_ = next.tick;
      onFrame(progress());
    }
  }

 private:
  // Until the next request, looking for one a few times a second; the ticks then go on from where they
  // stopped, shifted by the time paused. False when a stop signal came first.
  bool waitWhilePaused(const std::function<void(const Progress&)>& onFrame) {
    constexpr auto look = std::chrono::milliseconds(100);
    const Clock::time_point pausedAt = Clock::now();
    paused_ = true;
    onFrame(progress());
    while (!parts_.pauses.toggled()) {
      if (parts_.stops.waitUntil(Clock::now() + look)) return false;
    }
    paused_ = false;
    ticksStart_ += Clock::now() - pausedAt;
    schedule_ = TickSchedule(ticksStart_, pace_.framesPerSecond);
    onFrame(progress());
    return true;
  }

  bool limitReached() const { return pace_.frameLimit && outcome_.frames >= *pace_.frameLimit; }

  // The pointer stays where the last frame saw it.
  std::optional<Error> storeMissedTicks(std::int64_t missed) {
    RecordedFrame empty;
    empty.pointer = pointer_;
    for (std::int64_t i = 0; i < missed && !limitReached(); ++i) {
      if (auto error = parts_.file.appendFrame(empty)) return error;
      ++outcome_.frames;
      ++outcome_.lateTicks;
    }
    return std::nullopt;
  }

  // The damage reports say where to look; once a second the whole frame is compared all the same, so a
  // change drawn past the reports (by a client the server does not track) shows within a second.
  std::optional<Error> storeFrame(const capture::GrabbedFrame& grabbed, std::int64_t tick) {
    const bool fullComparisonDue = tick - lastFullComparison_ >= pace_.framesPerSecond;
    const bool useReports = grabbed.changedAreas && !fullComparisonDue;
    if (!useReports) lastFullComparison_ = tick;
    auto tiles = parts_.encoder.encodeChanges(grabbed.pixels, useReports ? &*grabbed.changedAreas : nullptr);
    if (!tiles) return tiles.error();
    const core::PointerPosition pointer = pace_.pointerShown ? grabbed.pointer : core::pointerOutOfSight;
    RecordedFrame frame{std::move(*tiles), pointer};
    if (auto error = parts_.file.appendFrame(frame)) return error;
    pointer_ = pointer;
    ++outcome_.frames;
    return std::nullopt;
  }

  // The time the frames so far cover, so the rate shows how many ticks got a frame of their own.
  Progress progress() const {
    return {.elapsed = schedule_.timeOf(lastTick_ + 1) - ticksStart_,
            .frames = static_cast<std::uint64_t>(outcome_.frames),
            .totalFrames = pace_.frameLimit ? std::optional<std::uint64_t>(*pace_.frameLimit) : std::nullopt,
            .bytes = parts_.file.fileBytes(),
            .lateTicks = static_cast<std::uint64_t>(outcome_.lateTicks),
            .paused = paused_};
  }

  // A full disk ends the take with the frames that fit; any other failure is given back, with the frames
  // before it still in the file.
  Result<RecordingOutcome> endOrFail(const Error& error) {
    if (!parts_.file.full()) return error;
    outcome_.problem = error.what;
    return end(RecordingEnd::diskFull);
  }

  RecordingOutcome end(RecordingEnd how) {
    outcome_.end = how;
    outcome_.elapsed = Clock::now() - ticksStart_;
    return outcome_;
  }

  const RecorderParts& parts_;
  const RecordingPace& pace_;
  Clock::time_point ticksStart_;  // the start, later by the time paused
  TickSchedule schedule_;
  bool paused_ = false;
  std::int64_t lastTick_ = -1;
  std::int64_t lastFullComparison_ = 0;
  core::PointerPosition pointer_;
  RecordingOutcome outcome_;
};

}  // namespace

Result<RecordingOutcome> recordScreen(const RecorderParts& parts, const RecordingPace& pace,
                                      const std::function<void(const Progress&)>& onFrame) {
  RecorderLoop loop(parts, pace);
  return loop.run(onFrame);
}

}  // namespace taliro::tools
