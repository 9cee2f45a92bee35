/*
 * Carries one recording from the command line to the finished file. runRecord parses the options,
 * blocks the signals, has prepare open the capture and create the take, counts down if asked, and
 * hands over to recordScreen. The outcome decides the rest: after a failure the frames already
 * stored are still finished, a run without frames is an error, and other runs are finished and
 * summed up. The order matters: signals must be blocked before threads start, and the header needs
 * the frame size that only the opened capture knows.
 */
#include "taliro/record/record_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "taliro/capture/capture_backend.h"
#include "taliro/cli/exit_status.h"
#include "taliro/cli/playback_rate_notice.h"
#include "taliro/cli/progress_line.h"
#include "taliro/cli/stop_signals.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/output_target.h"
#include "taliro/output/recording_file_writer.h"
#include "taliro/record/pause_requests.h"
#include "taliro/record/screen_recorder.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "record";
// A week, 604800 seconds. The limit keeps the countdown's cast to int in range and holds the
// frames counted from --duration to 36288000, at 60 frames a second.
constexpr double maxSeconds = 7 * 24 * 3600;

std::optional<Error> setDisplay(const ParsedOption& option, RecordOptions& options) {
  options.target.display = option.value;
  return std::nullopt;
}

// --region and --window: one of them, once.
std::optional<Error> checkNoAreaYet(const RecordOptions& options) {
  // The kind doubles as the mark that an area was given: both options move it away from
  // wholeScreen, so the second one is refused here, be it the same option or the other.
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
  // Set before the value is looked at, because "pick" returns early: it leaves the kind as window,
  // with no id read from the command line.
  options.target.kind = capture::TargetKind::window;
  if (option.value == "pick") return std::nullopt;  // the portal's dialog offers the windows
  auto window = capture::parseWindowId(option.value);
  if (!window) return window.error();
  options.target.window = *window;
  return std::nullopt;
}

std::optional<Error> setBackend(const ParsedOption& option, RecordOptions& options) {
  auto backend = capture::parseBackend(option.value);
  if (!backend) return backend.error();
  options.backend = *backend;
  return std::nullopt;
}

// These repeat the x11|portal shown as the value of --backend in the table below; a change to one
// needs the other.
std::vector<std::string_view> backendNames() { return {"x11", "portal"}; }

// readValue takes its reader as a template argument and without a limit, so this wrapper binds the
// limit for both --duration and --countdown.
Result<double> secondsUpToAWeek(std::string_view option, std::string_view text) {
  return seconds(option, text, maxSeconds);
}

constexpr Option<RecordOptions> desktopOptions[] = {
    {"--backend", "", "x11|portal", "choose by hand (default: as the desktop needs)", setBackend,
     backendNames},
    {"--forget", "", "", "the portal asks again which screen to share",
     switchOn<&RecordOptions::forgetSharing>},
};

constexpr Option<RecordOptions> areaOptions[] = {
    {"--display", "", "NAME", "the X display (default: $DISPLAY)", setDisplay},
    {"--region", "", "WxH+X+Y", "a rectangle of the screen, such as 800x600+0+0", setRegion},
    {"--window", "", "ID",
     "one window and what lies on it, by the id xdotool or xwininfo print; the area follows the window at "
     "the size it had at the start, and recording ends when it closes; on the portal, --window pick lets "
     "the dialog offer windows",
     setWindow},
};

// At 25 frames a second a frame lasts exactly 40 ms; at 30 it would last 33.3 ms, which whole
// milliseconds cannot hold. Such rates are allowed, and runRecord prints a notice for them.
constexpr Option<RecordOptions> timeOptions[] = {
    {"--fps", "", "N",
     "frames per second, 1 to 60 (default 10); the rates that divide 1000 (10, 20, 25, 40, 50) play at "
     "their speed, others a little fast, as the player ticks whole milliseconds",
     storeWholeNumber<&RecordOptions::framesPerSecond, 1, maxRecordingFramesPerSecond>},
    {"--duration", "", "SECONDS", "end after this long",
     readValue<&RecordOptions::durationSeconds, secondsUpToAWeek>},
    {"--frames", "", "N", "end after N frames",
     storeWholeNumber<&RecordOptions::frameLimit, 1, std::numeric_limits<int>::max()>},
    {"--countdown", "", "SECONDS", "wait this long before the first frame",
     readValue<&RecordOptions::countdownSeconds, secondsUpToAWeek>},
};

constexpr Option<RecordOptions> lookOptions[] = {
    {"--no-pointer", "", "",
     "leave the pointer out: every frame stores a pointer position far outside the frame, where the "
     "player never shows its mark",
     switchOff<&RecordOptions::pointerShown>},
};

// The last group is shared: its rows are instantiated for RecordOptions, which inherits the fields
// they fill from RecordingOptions.
constexpr OptionGroup<RecordOptions> optionGroups[] = {
    {"The desktop:", desktopOptions},
    {"What to record (default: the whole screen):", areaOptions},
    {"When:", timeOptions},
    {"What the frames show:", lookOptions},
    {"The recording:", recordingOptionRows<RecordOptions>},
};

// Both parseOptions and the listing in recordCommand work from this table, so a row added to a
// group is parsed and listed without further changes.
constexpr OptionTable<RecordOptions> optionTable = {
    .usage = R"(Usage: taliro record [OPTIONS] -o OUT

Records the screen into a recording: one executable file, the player
followed by the recorded frames, written with mode 0755. Recording ends after
--duration or --frames, when the recorded window closes, or on Ctrl-C,
SIGTERM or SIGHUP (a closed terminal); every ending writes a complete,
playable file holding every frame recorded up to then. A full disk ends the
recording with the frames that fit (status 1). While it records, a journal
beside the output keeps the take recoverable: after a crash, a kill -9 or a
power loss, taliro recover makes a recording of every frame up to at most a
second before.

SIGUSR1 (kill -USR1, from a script or a key binding) pauses the recording and
the next one resumes it; so does the key p when standard input is the
terminal. The time paused has no frames, and the status line says "paused".

Each frame is cut into a 10 by 10 grid of tiles; only the tiles that changed
since the previous frame are stored, with the pointer position of every frame.
A tile is stored as the smallest picture that suits it: a GIF or BMP of its
own palette when it holds at most 256 colours, otherwise a JPEG (see
--quality); a small change may be stored as just the part that changed. When
encoding falls behind, the frames it could not make are stored without tiles,
so the recording still plays in real time.

On X11 the X server is recorded directly. A Wayland desktop (WAYLAND_DISPLAY
set, or XDG_SESSION_TYPE=wayland) is recorded through its screencast portal
and PipeWire: GNOME and KDE have theirs, wlroots desktops (sway and others)
need xdg-desktop-portal-wlr; the desktop's own dialog asks which screen or
window to share, once, as long as the permission is kept (in
$XDG_STATE_HOME/taliro/). There --backend x11 records XWayland's root window
instead, which shows the X programs only and black where Wayland windows are.

)",
    .groups = optionGroups,
    .notes = recordingTextsNote,
};

std::string framesText(std::int64_t frames) {
  return std::to_string(frames) + (frames == 1 ? " frame" : " frames");
}

std::string endingNotice(const RecordingOutcome& outcome) {
  const std::string frames = framesText(outcome.frames);
  // A closed window is worded here; for the other endings the text comes from outcome.problem, so
  // this is not meant for an ending that sets none, such as a stop signal.
  if (outcome.end == RecordingEnd::windowClosed)
    return "the window closed; the recording ends after " + frames;
  return outcome.problem + "; the recording ends after " + frames;
}

// What a take cut short by a problem kept: "kept 9.9 s (99 frames)".
std::string keptText(std::size_t frames, int framesPerSecond) {
  char length[32];
  // The cast keeps the fraction: as whole numbers, 99 / 10 would give 9.
  std::snprintf(length, sizeof length, "%.1f s", static_cast<double>(frames) / framesPerSecond);
  return std::string("kept ") + length + " (" + framesText(static_cast<std::int64_t>(frames)) + ")";
}

// Takes a killed recorder left beside the output, and how to make recordings of them.
void mentionLeftovers(const CommandContext& context, const std::string& outputPath) {
  // runRecord calls this before prepare creates the new take, so the list holds only what earlier
  // runs left.
  for (const std::string& take : leftoverTakesBeside(outputPath)) {
    context.err << "taliro record: " << take << " holds a take that was cut off; \"taliro recover " << take
                << "\" makes a recording of it\n";
  }
}

std::string summaryOf(const std::string& path, const RecordingOutcome& outcome, int framesPerSecond,
                      const RecordingFileWriter& file) {
  // This is the playing time, frames divided by rate: 250 frames at 10 frames/s read as 25.0 s,
  // however long the run took with its pauses.
  char length[64];
  std::snprintf(length, sizeof length, "%.1f s at %d frames/s",
                static_cast<double>(outcome.frames) / framesPerSecond, framesPerSecond);
  return "wrote " + path + ": " + std::to_string(outcome.frames) + " frames (" + length + "), " +
         std::to_string(outcome.lateTicks) + " late, " + std::to_string(file.tileCount()) + " tiles, " +
         byteCountText(file.fileBytes()) + "\n";
}

// The seconds left, counted down on the status line; false when a stop signal came first.
bool countDown(double seconds, StopSignals& stops, ProgressLine& line) {
  // Each wait is measured back from this one fixed end, so small delays between the steps do not
  // add up.
  const auto end =
      std::chrono::steady_clock::now() +
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  // Rounding up puts the broken second first: for 2.5 s it shows 3 and waits until 2 s before the
  // end, half a second, then shows 2 and 1 for a full second each. With 0 the loop does not run
  // and recording starts at once.
  for (int left = static_cast<int>(std::ceil(seconds)); left > 0; --left) {
    line.showText("recording starts in " + std::to_string(left) + " s");
    if (stops.waitUntil(end - std::chrono::seconds(left - 1))) return false;
  }
  return true;
}

// A take that cannot be put in place stays on disk for taliro recover.
int reportUnfinished(const CommandContext& context, RecordingFileWriter& file, const Error& error) {
  // keepTake gives the path of the take that stays on disk, or nothing when there is none to name;
  // then the plain error is all that is reported.
  const std::optional<std::string> kept = file.keepTake();
  if (!kept) return reportError(context, name, error, exitFailure);
  return reportError(context, name,
                     makeError(error.what + "; the take stays in " + *kept + ": \"taliro recover " + *kept +
                               "\" makes a recording of it"),
                     exitFailure);
}

// Encoding or writing failed: the frames before it are still finished into a recording.
int finishAfterFailure(const CommandContext& context, RecordingFileWriter& file, const RecordingHeader& header,
                       const Error& failure) {
  // Without a single stored frame there is nothing to finish, so the failure itself is the result.
  if (file.frameCount() == 0) return reportError(context, name, failure, exitFailure);
  // When finishing fails as well, the message still tells the first failure, the one that ended
  // the recording.
  if (auto error = file.finish(header)) return reportUnfinished(context, file, failure);
  context.err << "taliro record: " << failure.what << "; "
              << keptText(file.frameCount(), header.framesPerSecond) << '\n';
  // Differs from exitFailure so that a caller can tell a shortened but finished recording from
  // none.
  return exitDoneWithProblems;
}

// What prepare hands to runRecord, which owns both until it returns; recordScreen only borrows
// them.
struct Recording {
  std::unique_ptr<capture::CaptureSource> capture;
  std::unique_ptr<RecordingFileWriter> file;
};

// An error that brings its exit status along. Failures that set none exit with exitFailure; only a
// capture ended by the user sets another.
struct PreparingFailure {
  std::string what;
  int status = exitFailure;
};

// What can fail before the first frame, in the order a user would fix it. The header is completed with
// the frame's size and rate.
Result<Recording, PreparingFailure> prepare(const RecordOptions& options, RecordingHeader& header,
                                            StopSignals& stops, const CommandContext& context) {
  const capture::DesktopSession session = capture::desktopSessionFromEnvironment();
  // The callbacks hold references to stops and context, so this must not outlive the call of
  // prepare. Through stopRequested the opening can notice Ctrl-C while the desktop's dialog waits
  // for an answer.
  const capture::PortalOpening how{
      .forgetSharing = options.forgetSharing,
      .stopRequested = [&] { return stops.pending().has_value(); },
      .notice = [&](const std::string& line) { context.err << "taliro record: " << line << '\n'; },
  };
  auto capture =
      capture::openCapture(capture::chooseBackend(options.backend, session), options.target, session, how);
  // A user who refuses or stops the opening gets the status of an interruption, not of a failure.
  if (!capture)
    return PreparingFailure{capture.error().what, capture.error().byUser ? exitInterrupted : exitFailure};
  // The size is known only now that the capture is open, and it is checked before the take is
  // created, so a screen too large to encode leaves no take behind.
  if (auto error = FrameEncoder::checkFrameSize((*capture)->width(), (*capture)->height())) {
    return PreparingFailure{error->what};
  }
  auto player = readBarePlayer(options.playerPath, options.playerBuild);
  if (!player) return PreparingFailure{player.error().what};
  // Filled in before createTake, which is given the header; runRecord later passes the same header
  // to finish.
  header.width = (*capture)->width();
  header.height = (*capture)->height();
  header.framesPerSecond = options.framesPerSecond;
  auto file = RecordingFileWriter::createTake(options.outputPath, *player, header);
  if (!file) return PreparingFailure{file.error().what};
  return Recording{std::move(*capture), std::move(*file)};
}

}  // namespace

Result<RecordOptions> parseRecordArguments(const std::vector<std::string>& arguments) {
  RecordOptions options;
  auto operands = parseOptions(arguments, optionTable, options);
  if (!operands) return operands.error();
  if (!operands->empty()) return makeError("takes no operands, but was given " + operands->front());
  // An empty path stands for a missing -o, as the field starts out empty.
  if (options.outputPath.empty()) return makeError("no output file given: use -o FILE");
  return options;
}

std::optional<std::int64_t> frameLimitOf(const RecordOptions& options) {
  std::optional<std::int64_t> limit = options.frameLimit;
  if (options.durationSeconds) {
    // 2.5 s at 10 frames a second gives 25 frames. 0.01 s would round to 0, so it is raised to 1:
    // a recording holds at least one frame.
    const auto byDuration =
        std::max<std::int64_t>(1, std::llround(*options.durationSeconds * options.framesPerSecond));
    // With both options the smaller count wins: --frames 100 and --duration 5 at 10 frames a
    // second end after 50.
    limit = limit ? std::min(*limit, byDuration) : byDuration;
  }
  return limit;
}

int runRecord(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto options = parseRecordArguments(arguments);
  if (!options) return reportUsageError(context, name, options.error());
  // These texts come from the options, so a bad one is a usage error, told before signals,
  // terminal or screen are touched.
  auto header = headerTextsOf(*options);
  if (!header) return reportUsageError(context, name, header.error());
  // Before any thread starts, so that every thread keeps the signals blocked.
  StopSignals stops;
  // Made before the capture and the worker pool and so destroyed after them; its destructor gives
  // the terminal its settings back on every return below.
  PauseRequests pauses;
  // Looked at before prepare, so a bad output path is reported before the desktop's dialog asks
  // the user anything.
  if (auto error = checkOutputFilePlace(options->outputPath, options->existingOutput))
    return reportError(context, name, *error, exitFailure);
  mentionLeftovers(context, options->outputPath);
  if (auto notice = inexactRateNotice(options->framesPerSecond, maxRecordingFramesPerSecond))
    context.err << "taliro record: " << *notice << '\n';
  auto recording = prepare(*options, *header, stops, context);
  if (!recording)
    return reportError(context, name, makeError(recording.error().what), recording.error().status);
  ProgressLine line(context.err, context.errIsTerminal);
  const auto stoppedEarly = [&] {
    line.clear();
    return reportError(context, name, makeError("stopped before the first frame; nothing was written"),
                       exitInterrupted);
  };
  // The capture is already open and the take created, so nothing slow is left between the end of
  // the countdown and the first frame but starting the workers.
  if (options->countdownSeconds && !countDown(*options->countdownSeconds, stops, line)) return stoppedEarly();
  // Declared before the encoder that uses it, so it is destroyed after the encoder.
  WorkerPool pool(options->threads.value_or(defaultThreadCount()));
  // The screen is exact: any change of a pixel counts.
  FrameEncoder encoder(pool, frameEncoderSettingsOf(*options, 0));
  RecordingFileWriter& file = *recording->file;
  auto outcome = recordScreen({*recording->capture, encoder, file, stops, pauses},
                              {options->framesPerSecond, frameLimitOf(*options), options->pointerShown},
                              [&](const Progress& progress) { line.show(progress); });
  line.clear();
  // An error here means encoding or writing broke. Endings such as a closed window or a full disk
  // come as an outcome instead and are handled below.
  if (!outcome) return finishAfterFailure(context, file, *header, outcome.error());
  // Same message and status as a stop during the countdown: to the user both ended before the
  // first frame.
  if (outcome->frames == 0 && outcome->end == RecordingEnd::stopSignal) return stoppedEarly();
  // No frame for another reason, such as a window that closed at once. The file is not finished,
  // and a full disk gives its bare problem, without a count of frames.
  if (outcome->frames == 0) {
    return reportError(
        context, name,
        makeError(outcome->end == RecordingEnd::diskFull ? outcome->problem : endingNotice(*outcome)),
        exitFailure);
  }
  // From here on there is at least one frame. The notices and the summary wait until finish has
  // succeeded, so "wrote" is never printed for a file that was not completed.
  if (auto error = file.finish(*header)) return reportUnfinished(context, file, *error);
  // The count comes from the file rather than the outcome, as what was kept is what the file
  // holds.
  if (outcome->end == RecordingEnd::diskFull) {
    context.err << "taliro record: " << outcome->problem << "; "
                << keptText(file.frameCount(), options->framesPerSecond) << '\n';
  } else if (outcome->end == RecordingEnd::windowClosed || outcome->end == RecordingEnd::displayLost) {
    context.err << "taliro record: " << endingNotice(*outcome) << '\n';
  }
  context.out << summaryOf(options->outputPath, *outcome, options->framesPerSecond, file);
  // A closed window is an ordinary ending: it is mentioned above but still exits with success. A
  // lost display or a full disk cut the recording short, which the status shows even though the
  // file is complete.
  const bool problem = outcome->end == RecordingEnd::displayLost || outcome->end == RecordingEnd::diskFull;
  return problem ? exitDoneWithProblems : exitSuccess;
}

// The entry for the command line: run is runRecord itself, and the option listing is built only
// when it is asked for.
const Command recordCommand = {
    .name = name,
    .summary = "record the screen, a region or one window into a recording",
    .options = [] { return listingOf(optionTable); },
    .run = runRecord,
};

}  // namespace taliro::tools
