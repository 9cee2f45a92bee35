/*
 * The command-line side of packing: it turns arguments into PackOptions, calls pack() and reports
 * the outcome. The option tables drive both the parsing and the help listing, so a row added there
 * shows up in both. Parsing checks one option at a time, while rules that span several options are
 * left to pack(). runPack() ties the steps together and chooses the exit status.
 */
#include "taliro/pack/pack_command.h"

#include <charconv>

#include "taliro/cli/exit_status.h"
#include "taliro/cli/playback_rate_notice.h"
#include "taliro/cli/stop_signals.h"

namespace taliro::tools {
namespace {

// Shared by the command's entry and its error reports, so that both show the same word.
constexpr std::string_view name = "pack";

// Splits at the first comma, so "12,-5" gives x 12 and y -5. The limit of 1073741824 either way
// keeps both numbers well inside a 32-bit int.
Result<core::PointerPosition> pointerPosition(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return makeError("--pointer needs X,Y");
  constexpr int limit = 1 << 30;
  auto x = wholeNumber("--pointer", text.substr(0, comma), -limit, limit);
  auto y = wholeNumber("--pointer", text.substr(comma + 1), -limit, limit);
  if (!x || !y) return makeError("--pointer needs X,Y as whole numbers");
  return core::PointerPosition{*x, *y};
}

Result<double> changeThreshold(std::string_view text) {
  double value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "2.5" passes and "3x" does not. Writing !(value >= 0)
  // instead of value < 0 also refuses "nan", which from_chars accepts and which fails every
  // comparison; "inf" falls to the upper limit.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0) ||
      value > maxChangeThreshold) {
    return makeError("--threshold needs a number from 0 to 255");
  }
  return value;
}

// Fits pointerPosition() to the handler form the option table calls. The options are changed only
// once the text has parsed.
std::optional<Error> setPointer(const ParsedOption& option, PackOptions& options) {
  auto position = pointerPosition(option.value);
  if (!position) return position.error();
  options.pointer = *position;
  return std::nullopt;
}

// Stores a 0 as a present value, which pack() tells apart from an option not given.
std::optional<Error> setThreshold(const ParsedOption& option, PackOptions& options) {
  auto threshold = changeThreshold(option.value);
  if (!threshold) return threshold.error();
  options.changeThreshold = *threshold;
  return std::nullopt;
}

// The numbers in these help texts are typed by hand. The demo's size, frame count, rate and title
// repeat the constants in demo_animation.h, and the default rate and upper threshold repeat those
// in pack.h, so a change there has to be made here as well.
constexpr Option<PackOptions> frameOptions[] = {
    {"--demo", "", "",
     "pack a short animation drawn by the tool instead of frame files (800x600, 50 frames at 10 fps, "
     "titled \"Taliro 演示\")",
     switchOn<&PackOptions::demo>},
    {"--fps", "", "N",
     "playback rate in frames per second, 1 to 1000 (default 10; for a video its own rate, at most 30, its "
     "frames repeated or dropped on time); the rates that divide 1000 play at their speed, others a little "
     "fast, as the player ticks whole milliseconds",
     storeWholeNumber<&PackOptions::framesPerSecond, 1, maxFramesPerSecond>},
    {"--pointer", "", "X,Y",
     "pointer position for every frame (default 0,0: a video holds none, and the player then draws its "
     "pointer mark in the top left corner)",
     setPointer},
    {"--pointers", "", "FILE", "pointer positions, one \"X Y\" line per frame",
     storeValue<&PackOptions::pointersPath>},
    {"--threshold", "", "T",
     "a tile is stored again only when some 16x16 block of it differs from what the player shows by a "
     "mean above T (0 to 255; default 0, any change, for PNG files; 3 for JPEG files and a video, above "
     "their codec's noise)",
     setThreshold},
};

// Each of these stays empty unless given, and openFrameSupply() relies on that to refuse them for
// frame files and for the demo.
constexpr Option<PackOptions> videoOptions[] = {
    {"--from", "", "AT",
     "start at AT: a frame number of the video (from 1) or a time such as 1:30, 1:02:03.5 or 2.5s",
     readValue<&PackOptions::from, video::parseRangePoint>},
    {"--to", "", "AT", "end at AT, a frame number (that frame included) or a time",
     readValue<&PackOptions::to, video::parseRangePoint>},
    {"--scale", "", "W",
     "frames W pixels wide, the height in proportion; or --scale 50% for a share of both sides",
     readValue<&PackOptions::scale, video::parseScale>},
};

// The last group holds rows shared with other users of RecordingOptions, made for PackOptions
// here, which works because PackOptions derives from it.
constexpr OptionGroup<PackOptions> optionGroups[] = {
    {"Frames:", frameOptions},
    {"A video:", videoOptions},
    {"The recording:", recordingOptionRows<PackOptions>},
};

// The usage text is a raw string, so its line breaks and the blank line at the end are printed as
// they stand.
constexpr OptionTable<PackOptions> optionTable = {
    .usage = R"(Usage: taliro pack [OPTIONS] -o OUT FRAME...
       taliro pack [OPTIONS] -o OUT FOLDER
       taliro pack [OPTIONS] -o OUT VIDEO
       taliro pack --demo [OPTIONS] -o OUT

Packs PNG or JPEG frame pictures, or the frames of a video, into a recording.
A folder stands for its .png, .jpg and .jpeg files in natural name order
(frame2 before frame10). A video is one file (MP4, MOV, MKV, WebM, GIF, AVI,
...), taken at a constant rate. All frames must have the same size, at least
10x10 pixels. Each frame is cut into a 10 by 10 grid of tiles; only the tiles
that changed since the previous frame are stored, each as the smallest picture
that suits it: a GIF or BMP of its own palette when it holds at most 256
colours, otherwise a JPEG (see --quality). The output is the bare player
followed by the recording, written with mode 0755: start it to watch the
recording.

)",
    .groups = optionGroups,
    .notes = recordingTextsNote,
};

// The note on the pointer appears only for a video with neither pointer option. An explicit
// --pointer 0,0 silences it, although the position is the same as the default.
std::string summaryOf(const PackOptions& options, const PackSummary& summary) {
  return "wrote " + options.outputPath + ": " + std::to_string(summary.frameCount) + " frames, " +
         std::to_string(summary.tileCount) + " tiles, " + std::to_string(summary.recordingBytes) +
         " bytes of recording behind a " + std::to_string(summary.playerBytes) + "-byte player\n" +
         (summary.fromVideo && !options.pointer && !options.pointersPath
              ? "note: a video holds no pointer positions: the player draws its pointer mark in the top left "
                "corner (0,0); --pointer or --pointers place it\n"
              : "");
}

}  // namespace

// What is left after the options becomes the inputs, in the order typed, which is also the order
// of the frames. An empty list passes here, since --demo needs none; pack() refuses it otherwise.
Result<PackOptions> parsePackArguments(const std::vector<std::string>& arguments) {
  PackOptions options;
  auto operands = parseOptions(arguments, optionTable, options);
  if (!operands) return operands.error();
  options.inputs = std::move(*operands);
  return options;
}

int runPack(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto options = parsePackArguments(arguments);
  if (!options) return reportUsageError(context, name, options.error());
  // Before the encoder's threads start, so that they keep the signals blocked.
  StopSignals stops;
  ProgressLine line(context.err, context.errIsTerminal);
  // Both hooks refer to the locals above, which outlive the call to pack().
  const PackHooks hooks{.stopRequested = [&] { return stops.pending().has_value(); },
                        .onFrame = [&](const Progress& progress) { line.show(progress); }};
  auto summary = pack(*options, hooks);
  // Cleared before any outcome is reported, so that no message lands on the remains of the
  // progress line.
  line.clear();
  if (!summary) return reportError(context, name, summary.error(), exitFailure);
  if (summary->interrupted) {
    return reportError(context, name, makeError("interrupted; nothing was written"), exitInterrupted);
  }
  // Checked only for a rate the user typed; a video's own rate or the default brings no notice.
  // The notice goes to the error stream, apart from the summary.
  if (options->framesPerSecond) {
    if (auto notice = inexactRateNotice(*options->framesPerSecond, maxFramesPerSecond))
      context.err << "taliro pack: " << *notice << '\n';
  }
  context.out << summaryOf(*options, *summary);
  return exitSuccess;
}

const Command packCommand = {
    .name = name,
    .summary = "turn frame pictures, a video or the built-in demo into a recording",
    .options = [] { return listingOf(optionTable); },
    .run = runPack,
};

}  // namespace taliro::tools
