#pragma once
// The recording loop: on every tick a frame is grabbed, its changed tiles are encoded and the frame is
// written; ticks that passed while a frame was being made become frames without tiles. The loop ends
// at the frame limit, on a stop signal, when the recorded window closes, when the display is lost or
// when the disk is full, and always leaves the file ready to be finished with every frame made so far.
// A pause request stops the ticks until the next one: the time paused has no frames.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/result.h"
#include "taliro/capture/capture_source.h"
#include "taliro/cli/progress_line.h"
#include "taliro/cli/stop_signals.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/output/recording_file_writer.h"
#include "taliro/record/pause_requests.h"

namespace taliro::tools {

struct RecorderParts {
  capture::CaptureSource& capture;
  FrameEncoder& encoder;
  RecordingFileWriter& file;
  StopSignals& stops;
  PauseRequests& pauses;
};

struct RecordingPace {
  int framesPerSecond = 10;
  std::optional<std::int64_t> frameLimit;  // none: until a signal or the window's end
  bool pointerShown = true;                // false: every frame puts the pointer out of sight
};

enum class RecordingEnd { frameLimit, stopSignal, windowClosed, displayLost, diskFull };

struct RecordingOutcome {
  RecordingEnd end = RecordingEnd::frameLimit;
  std::string problem;  // what was lost or ran out, for RecordingEnd::displayLost and diskFull
  std::int64_t frames = 0;
  std::int64_t lateTicks = 0;
  std::chrono::steady_clock::duration elapsed{};  // the pauses left out
};

// An error (encoding or writing failed) means the recording cannot be finished.
Result<RecordingOutcome> recordScreen(const RecorderParts& parts, const RecordingPace& pace,
                                      const std::function<void(const Progress&)>& onFrame);

}  // namespace taliro::tools
