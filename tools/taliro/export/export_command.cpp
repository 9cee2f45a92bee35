/*
 * Turns the words after `taliro export` into an ExportArguments, runs the export and gives its
 * outcome as an exit status. runExport drives it: parseExportArguments fills the arguments through
 * the option table, a password file is read, and exportRecording gets hooks that lead back to the
 * signals, the progress line and the password prompt. Only what the command line alone can tell is
 * checked here; ranges that hang on the format are left to exportRecording. The parser and the
 * listing in exportCommand share one option table.
 */
#include "taliro/export/export_command.h"

#include "taliro/cli/exit_status.h"
#include "taliro/cli/force_option.h"
#include "taliro/cli/option_table.h"
#include "taliro/cli/password_input.h"
#include "taliro/cli/stop_signals.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "export";

// An empty format later means that the output's name decides, so an unknown name has to fail here:
// passed on, it would look as if --format had not been given.
std::optional<Error> setFormat(const ParsedOption& option, ExportArguments& arguments) {
  arguments.format = video::formatNamed(option.value);
  if (!arguments.format) return makeError("--format takes mp4, mkv, webm, gif or png");
  return std::nullopt;
}

// The numbers' ranges depend on the format and are checked with it; here only that they are numbers.
constexpr int largestNumber = 1'000'000;

// Each row names the field it fills through a template argument; only --format needs a function of
// its own. A number out of its codec's range, such as --crf 99, gets through here and is refused
// by rateFactor, which knows the format.
constexpr Option<ExportArguments> exportOptions[] = {
    {"--output", "-o", "OUT",
     "where to write (required). It appears only when the export is complete; an error or Ctrl-C leaves "
     "nothing behind",
     storeValue<&ExportArguments::outputPath>},
    forceOption<&ExportArguments::existingOutput, ExportArguments>,
    {"--format", "", "F", "mp4, mkv, webm, gif or png, whatever OUT is called", setFormat,
     video::formatNames},
    {"--fps", "", "N",
     "frames a second of the video (default: the recording's; a GIF at most 50); frames are repeated or "
     "dropped on time",
     storeWholeNumber<&ExportArguments::framesPerSecond, 0, largestNumber>},
    {"--from", "", "AT", "start at AT: a frame number (from 1) or a time such as 1:30, 1:02:03.5 or 2.5s",
     readValue<&ExportArguments::from, video::parseRangePoint>},
    {"--to", "", "AT", "end at AT, a frame number (that frame included) or a time",
     readValue<&ExportArguments::to, video::parseRangePoint>},
    {"--scale", "", "W",
     "the video W pixels wide, the height in proportion; or --scale 50% for a share of both sides",
     readValue<&ExportArguments::scale, video::parseScale>},
    {"--crf", "", "N",
     "the codec's rate factor, lower is better: H.264 0 to 51 (default 18), VP9 0 to 63 (default 30)",
     storeWholeNumber<&ExportArguments::crf, 0, largestNumber>},
    {"--quality", "", "Q", "the same from 1 (smallest) to 100 (best)",
     storeWholeNumber<&ExportArguments::quality, 0, largestNumber>},
    {"--no-pointer", "", "", "leave the pointer mark out", switchOff<&ExportArguments::pointer>},
    {"--no-overlay", "", "", "leave the caption and the frame counter out: they never enter a frame",
     switchOff<&ExportArguments::overlay>},
    {"--password-file", "", "FILE",
     "the viewing password, from the first line of FILE; without it a protected recording asks for it "
     "when standard input is a terminal",
     storeValue<&ExportArguments::passwordFile>},
};

constexpr OptionGroup<ExportArguments> optionGroups[] = {{"Options:", exportOptions}};

constexpr OptionTable<ExportArguments> optionTable = {
    .usage = R"(Usage: taliro export [OPTIONS] FILE -o OUT

Writes the recording in FILE (a recording behind the Linux or the Windows
player, or a recording alone) as an ordinary video, every frame the picture
the player shows: the caption, the frame counter and the pointer mark
included, the texts in the size the player gives them on this display (as at
96 dots per inch without one). Nothing of FILE is run.

OUT's name chooses what is written:
  .mp4, .mkv     H.264; odd sides get one more column or row, repeating the
                 edge (the codec needs even sides)
  .webm          VP9, padded the same way
  .gif           a palette of up to 256 colours per frame, from that frame's
                 own colours; delays in hundredths of a second
  a folder       one PNG file per frame, 1.png, 2.png, ... (as many digits as
                 the last number); or a name with a frame number such as
                 frame%04d.png

)",
    .groups = optionGroups,
    .notes = "Exit status: 0 when written, 2 on bad input or use, 130 when interrupted.\n",
};

// The size is that of the video, padding included: a panel 801 pixels wide shows as 802 in an MP4.
std::string summaryOf(const ExportOptions& options, const ExportSummary& summary) {
  return "wrote " + options.outputPath + ": " + std::to_string(summary.frameCount) + " frames, " +
         std::to_string(summary.width) + "x" + std::to_string(summary.height) + " at " +
         std::to_string(summary.framesPerSecond) + " frames/s, " + byteCountText(summary.bytes) + "\n";
}

}  // namespace

// Options go straight into result, and what parseOptions returns is the remaining operands, of
// which there must be exactly one. Of the password file only the path is kept; runExport reads it.
Result<ExportArguments> parseExportArguments(const std::vector<std::string>& arguments) {
  ExportArguments result;
  auto operands = parseOptions(arguments, optionTable, result);
  if (!operands) return operands.error();
  if (operands->size() != 1) return makeError("give one recording FILE to export");
  result.inputPath = operands->front();
  // An absent -o leaves the path empty, so an empty path and a missing option get the same answer.
  if (result.outputPath.empty()) return makeError("no output given: use -o OUT");
  return result;
}

int runExport(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto parsed = parseExportArguments(arguments);
  if (!parsed) return reportUsageError(context, name, parsed.error());
  // A reference to the base part of parsed, not a copy: the password stored through it below is in
  // the options exportRecording gets.
  ExportOptions& options = *parsed;
  if (parsed->passwordFile) {
    auto password = passwordFromFile(*parsed->passwordFile);
    if (!password) return reportUsageError(context, name, password.error());
    options.password = std::move(*password);
  }
  // Before the encoders' and decoders' threads start, so that they keep the signals blocked.
  StopSignals stops;
  // Asked by both the export between frames and the password prompt, so a stop can end either.
  const auto stopRequested = [&] { return stops.pending().has_value(); };
  ProgressLine line(context.err, context.errIsTerminal);
  // The hooks refer to locals of this function, which is enough because exportRecording has
  // returned before those go.
  const ExportHooks hooks{
      .stopRequested = stopRequested,
      .onFrame = [&](const Progress& progress) { line.show(progress); },
      .askPassword =
          [&] { return promptPassword("Viewing password of " + options.inputPath + ": ", stopRequested); }};
  auto summary = exportRecording(options, hooks);
  // The progress line goes first, so that the message or summary below does not land on it.
  line.clear();
  // What is on disk decides: a stop that came after the video was put in place leaves it complete.
  const bool interrupted = summary ? summary->interrupted : stopRequested();
  // With a stop pending, a failed export counts as interrupted, whatever its error says: a prompt
  // broken off without a password would otherwise be reported as a missing --password-file.
  if (interrupted) {
    return reportError(context, name, makeError("interrupted; nothing was written"), exitInterrupted);
  }
  if (!summary) return reportError(context, name, summary.error(), exitFailure);
  context.out << summaryOf(options, *summary);
  return exitSuccess;
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be visible in this file only.
const Command exportCommand = {
    .name = name,
    .summary = "write a recording as an MP4, MKV, WebM or GIF video, or PNG files",
    .options = [] { return listingOf(optionTable); },
    .run = runExport,
};

}  // namespace taliro::tools
