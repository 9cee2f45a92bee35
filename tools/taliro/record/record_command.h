#pragma once
// `taliro record`: the screen (all of it, a region or one window) straight into a recording file, through
// the capture backend the desktop needs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/capture/capture_target.h"
#include "taliro/capture/desktop_session.h"
#include "taliro/cli/command.h"
#include "taliro/cli/recording_options.h"

namespace taliro::tools {

inline constexpr int maxRecordingFramesPerSecond = 60;

struct RecordOptions : RecordingOptions {
  capture::CaptureTarget target;
  std::optional<capture::CaptureBackend> backend;  // none: as the desktop needs
  bool forgetSharing = false;                      // --forget: the desktop asks again
  int framesPerSecond = 10;
  std::optional<double> durationSeconds;
  std::optional<std::int64_t> frameLimit;
  std::optional<double> countdownSeconds;
  bool pointerShown = true;
};

Result<RecordOptions> parseRecordArguments(const std::vector<std::string>& arguments);

// The frames --duration and --frames allow, whichever is fewer; none when neither is given.
std::optional<std::int64_t> frameLimitOf(const RecordOptions& options);

int runRecord(const std::vector<std::string>& arguments, const CommandContext& context);

extern const Command recordCommand;

}  // namespace taliro::tools
