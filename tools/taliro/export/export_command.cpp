#include "taliro/export/export_command.h"

#include "taliro/cli/argument_parser.h"
#include "taliro/cli/exit_status.h"
#include "taliro/cli/password_input.h"
#include "taliro/cli/stop_signals.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "export";

constexpr OptionSpec specs[] = {{"--output", "-o"},
                                {"--format"},
                                {"--fps"},
                                {"--from"},
                                {"--to"},
                                {"--scale"},
                                {"--crf"},
                                {"--quality"},
                                {"--no-pointer", {}, false},
                                {"--no-overlay", {}, false},
                                {"--password-file"}};

std::string helpText() {
  return R"(Usage: taliro export [OPTIONS] FILE -o OUT

Writes the recording in FILE (a recording behind the Linux or the Windows
player, or a recording alone) as an ordinary video, every frame the picture
the player shows: the caption, the frame counter and the pointer mark
included. Nothing of FILE is run.

OUT's name chooses what is written:
  .mp4, .mkv     H.264; odd sides get one more column or row, repeating the
                 edge (the codec needs even sides)
  .webm          VP9, padded the same way
  .gif           a palette of up to 256 colours per frame, from that frame's
                 own colours; delays in hundredths of a second
  a folder       one PNG file per frame, 1.png, 2.png, ... (as many digits as
                 the last number); or a name with a frame number such as
                 frame%04d.png

Options:
  -o, --output OUT        where to write (required). It appears only when the
                          export is complete; an error or Ctrl-C leaves
                          nothing behind
  --format F              mp4, mkv, webm, gif or png, whatever OUT is called
  --fps N                 frames a second of the video (default: the
                          recording's; a GIF at most 50); frames are repeated
                          or dropped on time
  --from AT               start at AT: a frame number (from 1) or a time such
                          as 1:30, 1:02:03.5 or 2.5s
  --to AT                 end at AT, a frame number (that frame included) or a
                          time
  --scale W               the video W pixels wide, the height in proportion;
                          or --scale 50% for a share of both sides
  --crf N                 the codec's rate factor, lower is better: H.264 0 to
                          51 (default 18), VP9 0 to 63 (default 30)
  --quality Q             the same from 1 (smallest) to 100 (best)
  --no-pointer            leave the pointer mark out
  --no-overlay            leave the caption and the frame counter out: they
                          never enter a frame
  --password-file FILE    the viewing password, from the first line of FILE;
                          without it a protected recording asks for it when
                          standard input is a terminal
  -h, --help              show this help

Exit status: 0 when written, 2 on bad input or use, 130 when interrupted.
)";
}

Result<int> numberOption(const ParsedOption& option, int low, int high) {
  return wholeNumber(option.name, option.value, low, high);
}

std::optional<Error> applyOption(const ParsedOption& option, ExportArguments& arguments) {
  ExportOptions& options = arguments.options;
  const std::string& value = option.value;
  if (option.name == "--output") {
    options.outputPath = value;
  } else if (option.name == "--format") {
    options.format = video::formatNamed(value);
    if (!options.format) return makeError("--format takes mp4, mkv, webm, gif or png");
  } else if (option.name == "--from" || option.name == "--to") {
    auto point = video::parseRangePoint(option.name, value);
    if (!point) return point.error();
    (option.name == "--from" ? options.from : options.to) = *point;
  } else if (option.name == "--scale") {
    auto scale = video::parseScale(option.name, value);
    if (!scale) return scale.error();
    options.scale = *scale;
  } else if (option.name == "--no-pointer") {
    options.pointer = false;
  } else if (option.name == "--no-overlay") {
    options.overlay = false;
  } else if (option.name == "--password-file") {
    arguments.passwordFile = value;
  } else {
    // The numbers; their ranges depend on the format and are checked with it.
    auto number = numberOption(option, 0, 1'000'000);
    if (!number) return number.error();
    if (option.name == "--fps") options.framesPerSecond = *number;
    if (option.name == "--crf") options.crf = *number;
    if (option.name == "--quality") options.quality = *number;
  }
  return std::nullopt;
}

std::string summaryOf(const ExportOptions& options, const ExportSummary& summary) {
  return "wrote " + options.outputPath + ": " + std::to_string(summary.frameCount) + " frames, " +
         std::to_string(summary.width) + "x" + std::to_string(summary.height) + " at " +
         std::to_string(summary.framesPerSecond) + " frames/s, " + byteCountText(summary.bytes) + "\n";
}

}  // namespace

Result<ExportArguments> parseExportArguments(const std::vector<std::string>& arguments) {
  auto parsed = parseArguments(arguments, specs);
  if (!parsed) return parsed.error();
  ExportArguments result;
  for (const ParsedOption& option : parsed->options) {
    if (auto error = applyOption(option, result)) return *error;
  }
  if (parsed->operands.size() != 1) return makeError("give one recording FILE to export");
  result.options.inputPath = parsed->operands.front();
  if (result.options.outputPath.empty()) return makeError("no output given: use -o OUT");
  return result;
}

int runExport(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto parsed = parseExportArguments(arguments);
  if (!parsed) return reportUsageError(context, name, parsed.error());
  ExportOptions& options = parsed->options;
  if (parsed->passwordFile) {
    auto password = passwordFromFile(*parsed->passwordFile);
    if (!password) return reportUsageError(context, name, password.error());
    options.password = std::move(*password);
  }
  // Before the encoders' and decoders' threads start, so that they keep the signals blocked.
  StopSignals stops;
  const auto stopRequested = [&] { return stops.pending().has_value(); };
  ProgressLine line(context.err, context.errIsTerminal);
  const ExportHooks hooks{
      .stopRequested = stopRequested,
      .onFrame = [&](const Progress& progress) { line.show(progress); },
      .askPassword =
          [&] { return promptPassword("Viewing password of " + options.inputPath + ": ", stopRequested); }};
  auto summary = exportRecording(options, hooks);
  line.clear();
  // What is on disk decides: a stop that came after the video was put in place leaves it complete.
  const bool interrupted = summary ? summary->interrupted : stopRequested();
  if (interrupted) {
    return reportError(context, name, makeError("interrupted; nothing was written"), exitInterrupted);
  }
  if (!summary) return reportError(context, name, summary.error(), exitFailure);
  context.out << summaryOf(options, *summary);
  return exitSuccess;
}

const Command exportCommand = {
    .name = name,
    .summary = "write a recording as an MP4, MKV, WebM or GIF video, or PNG files",
    .help = helpText,
    .run = runExport,
};

}  // namespace taliro::tools
