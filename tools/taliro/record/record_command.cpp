#include "taliro/record/record_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "taliro/capture/capture_backend.h"
#include "taliro/cli/exit_status.h"
#include "taliro/cli/progress_line.h"
#include "taliro/cli/stop_signals.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/recording_file.h"
#include "taliro/record/screen_recorder.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "record";
constexpr double maxSeconds = 7 * 24 * 3600;

constexpr OptionSpec ownSpecs[] = {
    {"--backend"}, {"--forget", {}, false}, {"--display"}, {"--region"},   {"--window"},
    {"--fps"},     {"--duration"},          {"--frames"},  {"--countdown"}};

std::string helpText() {
  return std::string(R"(Usage: taliro record [OPTIONS] -o OUT

Records the screen into a recording: one executable file, the player
followed by the recorded frames, written with mode 0755. Recording ends after
--duration or --frames, when the recorded window closes, or on Ctrl-C or
SIGTERM; every ending writes a complete, playable file holding every frame
recorded up to then.

Each frame is cut into a 10 by 10 grid of tiles; only the tiles that changed
since the previous frame are stored, as JPEG pictures, with the pointer
position of every frame. When encoding falls behind, the frames it could not
make are stored without tiles, so the recording still plays in real time.

The desktop: on X11 the X server is recorded directly. A Wayland desktop
(WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland) is recorded through its
screencast portal and PipeWire: GNOME and KDE have theirs, wlroots desktops
(sway and others) need xdg-desktop-portal-wlr; the desktop's own dialog
asks which screen or window to share, once, as long as the permission is
kept (in $XDG_STATE_HOME/taliro/). There --backend x11 records XWayland's
root window instead, which shows the X programs only and black where
Wayland windows are.
  --backend x11|portal    choose by hand (default: as the desktop needs)
  --forget                the portal asks again which screen to share

What to record (default: the whole screen):
  --display NAME          the X display (default: $DISPLAY)
  --region WxH+X+Y        a rectangle of the screen, such as 800x600+0+0
  --window ID             one window and what lies on it, by the id xdotool
                          or xwininfo print; the area follows the window at
                          the size it had at the start, and recording ends
                          when it closes; on the portal, --window pick lets
                          the dialog offer windows

When:
  --fps N                 frames per second, 1 to 60 (default 10)
  --duration SECONDS      end after this long
  --frames N              end after N frames
  --countdown SECONDS     wait this long before the first frame

The recording:
)") + std::string(recordingOptionsHelp());
}

std::optional<Error> applyTarget(const ParsedOption& option, RecordOptions& options) {
  if (option.name == "--display") {
    options.target.display = option.value;
    return std::nullopt;
  }
  if (options.target.kind != capture::TargetKind::wholeScreen) {
    return makeError("--region and --window cannot be given together, nor twice");
  }
  if (option.name == "--region") {
    auto region = capture::parseRegion(option.value);
    if (!region) return region.error();
    options.target.kind = capture::TargetKind::region;
    options.target.region = *region;
    return std::nullopt;
  }
  options.target.kind = capture::TargetKind::window;
  if (option.value == "pick") return std::nullopt;  // the portal's dialog offers the windows
  auto window = capture::parseWindowId(option.value);
  if (!window) return window.error();
  options.target.window = *window;
  return std::nullopt;
}

std::optional<Error> applyTiming(const ParsedOption& option, RecordOptions& options) {
  if (option.name == "--fps" || option.name == "--frames") {
    const bool fps = option.name == "--fps";
    auto number = wholeNumber(option.name, option.value, 1,
                              fps ? maxRecordingFramesPerSecond : std::numeric_limits<int>::max());
    if (!number) return number.error();
    if (fps)
      options.framesPerSecond = *number;
    else
      options.frameLimit = *number;
    return std::nullopt;
  }
  auto value = seconds(option.name, option.value, maxSeconds);
  if (!value) return value.error();
  (option.name == "--duration" ? options.durationSeconds : options.countdownSeconds) = *value;
  return std::nullopt;
}

std::optional<Error> applyOption(const ParsedOption& option, RecordOptions& options) {
  if (option.name == "--forget") {
    options.forgetSharing = true;
    return std::nullopt;
  }
  if (option.name == "--backend") {
    auto backend = capture::parseBackend(option.value);
    if (!backend) return backend.error();
    options.backend = *backend;
    return std::nullopt;
  }
  if (option.name == "--display" || option.name == "--region" || option.name == "--window") {
    return applyTarget(option, options);
  }
  return applyTiming(option, options);
}

std::string endingNotice(const RecordingOutcome& outcome) {
  const std::string frames = std::to_string(outcome.frames) + (outcome.frames == 1 ? " frame" : " frames");
  if (outcome.end == RecordingEnd::windowClosed)
    return "the window closed; the recording ends after " + frames;
  return outcome.displayError + "; the recording ends after " + frames;
}

std::string summaryOf(const std::string& path, const RecordingOutcome& outcome, int framesPerSecond,
                      const RecordingFile& file) {
  char length[64];
  std::snprintf(length, sizeof length, "%.1f s at %d frames/s",
                static_cast<double>(outcome.frames) / framesPerSecond, framesPerSecond);
  return "wrote " + path + ": " + std::to_string(outcome.frames) + " frames (" + length + "), " +
         std::to_string(outcome.lateTicks) + " late, " + std::to_string(file.tileCount()) + " tiles, " +
         byteCountText(file.fileBytes()) + "\n";
}

// The seconds left, counted down on the status line; false when a stop signal came first.
bool countDown(double seconds, StopSignals& stops, ProgressLine& line) {
  const auto end =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
    line.showText("recording starts in " + std::to_string(left) + " s");
    if (stops.waitUntil(end - std::chrono::seconds(left - 1))) return false;
  }
  return true;
}

struct Recording {
  std::unique_ptr<capture::CaptureSource> capture;
  std::unique_ptr<RecordingFile> file;
};

struct PreparingFailure {
  std::string what;
  int status = exitFailure;
};

// What can fail before the first frame, in the order a user would fix it.
Result<Recording, PreparingFailure> prepare(const RecordOptions& options, StopSignals& stops,
                                            const CommandContext& context) {
  const capture::DesktopSession session = capture::desktopSessionFromEnvironment();
  const capture::PortalOpening how{
      .forgetSharing = options.forgetSharing,
      .stopRequested = [&] { return stops.pending().has_value(); },
      .notice = [&](const std::string& line) { context.err << "taliro record: " << line << '\n'; },
  };
  auto capture =
      capture::openCapture(capture::chooseBackend(options.backend, session), options.target, session, how);
  if (!capture)
    return PreparingFailure{capture.error().what, capture.error().byUser ? exitInterrupted : exitFailure};
  if (auto error = FrameEncoder::checkFrameSize((*capture)->width(), (*capture)->height())) {
    return PreparingFailure{error->what};
  }
  auto player = readBarePlayer(options.playerPath, options.playerBuild);
  if (!player) return PreparingFailure{player.error().what};
  auto file = RecordingFile::create(options.outputPath, *player);
  if (!file) return PreparingFailure{file.error().what};
  return Recording{std::move(*capture), std::move(*file)};
}

}  // namespace

Result<RecordOptions> parseRecordArguments(const std::vector<std::string>& arguments) {
  RecordOptions options;
  auto operands = parseRecordingCommand(
      arguments, ownSpecs, options, [&](const ParsedOption& option) { return applyOption(option, options); });
  if (!operands) return operands.error();
  if (!operands->empty()) return makeError("takes no operands, but was given " + operands->front());
  if (options.outputPath.empty()) return makeError("no output file given: use -o FILE");
  return options;
}

std::optional<std::int64_t> frameLimitOf(const RecordOptions& options) {
  std::optional<std::int64_t> limit = options.frameLimit;
  if (options.durationSeconds) {
    const auto byDuration =
        std::max<std::int64_t>(1, std::llround(*options.durationSeconds * options.framesPerSecond));
    limit = limit ? std::min(*limit, byDuration) : byDuration;
  }
  return limit;
}

int runRecord(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto options = parseRecordArguments(arguments);
  if (!options) return reportUsageError(context, name, options.error());
  auto header = headerTextsOf(*options);
  if (!header) return reportUsageError(context, name, header.error());
  // Before any thread starts, so that every thread keeps the signals blocked.
  StopSignals stops;
  auto recording = prepare(*options, stops, context);
  if (!recording)
    return reportError(context, name, makeError(recording.error().what), recording.error().status);
  ProgressLine line(context.err, context.errIsTerminal);
  const auto stoppedEarly = [&] {
    line.clear();
    return reportError(context, name, makeError("stopped before the first frame; nothing was written"),
                       exitInterrupted);
  };
  if (options->countdownSeconds && !countDown(*options->countdownSeconds, stops, line)) return stoppedEarly();
  WorkerPool pool(options->threads.value_or(defaultThreadCount()));
  // The screen is exact: any change of a pixel counts.
  FrameEncoder encoder(pool, frameEncoderSettingsOf(*options, 0));
  RecordingFile& file = *recording->file;
  auto outcome = recordScreen({*recording->capture, encoder, file, stops},
                              {options->framesPerSecond, frameLimitOf(*options)},
                              [&](const Progress& progress) { line.show(progress); });
  line.clear();
  if (!outcome) return reportError(context, name, outcome.error(), exitFailure);
  const bool cutShort =
      outcome->end == RecordingEnd::windowClosed || outcome->end == RecordingEnd::displayLost;
  if (outcome->frames == 0 && outcome->end == RecordingEnd::stopSignal) return stoppedEarly();
  if (outcome->frames == 0) return reportError(context, name, makeError(endingNotice(*outcome)), exitFailure);
  header->width = encoder.width();
  header->height = encoder.height();
  header->framesPerSecond = options->framesPerSecond;
  if (auto error = file.finish(*header, [&] { return encoder.encodeKeptTile(1); })) {
    return reportError(context, name, *error, exitFailure);
  }
  if (cutShort) context.err << "taliro record: " << endingNotice(*outcome) << '\n';
  context.out << summaryOf(options->outputPath, *outcome, options->framesPerSecond, file);
  return outcome->end == RecordingEnd::displayLost ? exitDoneWithProblems : exitSuccess;
}

const Command recordCommand = {
    .name = name,
    .summary = "record the screen, a region or one window into a recording",
    .help = helpText,
    .run = runRecord,
};

}  // namespace taliro::tools
