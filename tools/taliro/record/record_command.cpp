#include "taliro/record/record_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "taliro/capture/screen_capture.h"
#include "taliro/cli/exit_status.h"
#include "taliro/cli/progress_line.h"
#include "taliro/cli/stop_signals.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/recording_file_writer.h"
#include "taliro/record/screen_recorder.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "record";
constexpr double maxSeconds = 7 * 24 * 3600;

std::optional<Error> setDisplay(const ParsedOption& option, RecordOptions& options) {
  options.target.display = option.value;
  return std::nullopt;
}

// --region and --window: one of them, once.
std::optional<Error> checkNoAreaYet(const RecordOptions& options) {
  if (options.target.kind == capture::TargetKind::wholeScreen) return std::nullopt;
  return makeError("--region and --window cannot be given together, nor twice");
}

std::optional<Error> setRegion(const ParsedOption& option, RecordOptions& options) {
  if (auto error = checkNoAreaYet(options)) return error;
  auto region = capture::parseRegion(option.value);
  if (!region) return region.error();
  options.target.kind = capture::TargetKind::region;
  options.target.region = *region;
  return std::nullopt;
}

std::optional<Error> setWindow(const ParsedOption& option, RecordOptions& options) {
  if (auto error = checkNoAreaYet(options)) return error;
  auto window = capture::parseWindowId(option.value);
  if (!window) return window.error();
  options.target.kind = capture::TargetKind::window;
  options.target.window = *window;
  return std::nullopt;
}

Result<double> secondsUpToAWeek(std::string_view option, std::string_view text) {
  return seconds(option, text, maxSeconds);
}

constexpr Option<RecordOptions> areaOptions[] = {
    {"--display", "", "NAME", "the X display (default: $DISPLAY)", setDisplay},
    {"--region", "", "WxH+X+Y", "a rectangle of the screen, such as 800x600+0+0", setRegion},
    {"--window", "", "ID",
     "one window and what lies on it, by the id xdotool or xwininfo print; the area follows the window at "
     "the size it had at the start, and recording ends when it closes",
     setWindow},
};

constexpr Option<RecordOptions> timeOptions[] = {
    {"--fps", "", "N", "frames per second, 1 to 60 (default 10)",
     storeWholeNumber<&RecordOptions::framesPerSecond, 1, maxRecordingFramesPerSecond>},
    {"--duration", "", "SECONDS", "end after this long",
     readValue<&RecordOptions::durationSeconds, secondsUpToAWeek>},
    {"--frames", "", "N", "end after N frames",
     storeWholeNumber<&RecordOptions::frameLimit, 1, std::numeric_limits<int>::max()>},
    {"--countdown", "", "SECONDS", "wait this long before the first frame",
     readValue<&RecordOptions::countdownSeconds, secondsUpToAWeek>},
};

constexpr OptionGroup<RecordOptions> optionGroups[] = {
    {"What to record (default: the whole screen):", areaOptions},
    {"When:", timeOptions},
    {"The recording:", recordingOptionRows<RecordOptions>},
};

constexpr OptionTable<RecordOptions> optionTable = {
    .usage = R"(Usage: taliro record [OPTIONS] -o OUT

Records the X screen into a recording: one executable file, the player
followed by the recorded frames, written with mode 0755. Recording ends after
--duration or --frames, when the recorded window closes, or on Ctrl-C or
SIGTERM; every ending writes a complete, playable file holding every frame
recorded up to then.

Each frame is cut into a 10 by 10 grid of tiles; only the tiles that changed
since the previous frame are stored, with the pointer position of every frame.
A tile is stored as the smallest picture that suits it: a GIF or BMP of its
own palette when it holds at most 256 colours, otherwise a JPEG (see
--quality); a small change may be stored as just the part that changed. When
encoding falls behind, the frames it could not make are stored without tiles,
so the recording still plays in real time.

)",
    .groups = optionGroups,
    .notes = recordingTextsNote,
};

std::string endingNotice(const RecordingOutcome& outcome) {
  const std::string frames = std::to_string(outcome.frames) + (outcome.frames == 1 ? " frame" : " frames");
  if (outcome.end == RecordingEnd::windowClosed)
    return "the window closed; the recording ends after " + frames;
  return outcome.displayError + "; the recording ends after " + frames;
}

std::string summaryOf(const std::string& path, const RecordingOutcome& outcome, int framesPerSecond,
                      const RecordingFileWriter& file) {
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
  capture::ScreenCapture capture;
  std::unique_ptr<RecordingFileWriter> file;
};

// What can fail before the first frame, in the order a user would fix it.
Result<Recording> prepare(const RecordOptions& options) {
  auto capture = capture::ScreenCapture::open(options.target);
  if (!capture) return capture.error();
  if (auto error = FrameEncoder::checkFrameSize(capture->width(), capture->height())) return *error;
  auto player = readBarePlayer(options.playerPath, options.playerBuild);
  if (!player) return player.error();
  auto file = RecordingFileWriter::create(options.outputPath, *player);
  if (!file) return file.error();
  return Recording{std::move(*capture), std::move(*file)};
}

}  // namespace

Result<RecordOptions> parseRecordArguments(const std::vector<std::string>& arguments) {
  RecordOptions options;
  auto operands = parseOptions(arguments, optionTable, options);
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
  auto recording = prepare(*options);
  if (!recording) return reportError(context, name, recording.error(), exitFailure);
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
  RecordingFileWriter& file = *recording->file;
  auto outcome = recordScreen({recording->capture, encoder, file, stops},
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
    .summary = "record the X screen, a region or one window into a recording",
    .options = [] { return listingOf(optionTable); },
    .run = runRecord,
};

}  // namespace taliro::tools
