/*
 * Turns the command's arguments into one inspection of one file and prints the result as text or
 * JSON. A single option table drives both the parsing and the listing of options, so the two
 * agree. Control runs from infoCommand to runInfo, which parses first, then calls inspectFile,
 * then prints. Bad usage and an unreadable file leave early through the error reporters; otherwise
 * the report itself decides the exit status.
 */
#include "taliro/info/info_command.h"

#include "taliro/cli/exit_status.h"
#include "taliro/cli/option_table.h"
#include "taliro/info/recording_report.h"
#include "taliro/info/report_json.h"
#include "taliro/info/report_text.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "info";

struct InfoArguments {
  std::string path;
  bool json = false;
  InfoOptions options;
};

// switchOn takes a pointer to a member of InfoArguments, and checkTiles sits one level down inside
// options, where such a pointer cannot reach, so this option has a handler of its own. nullopt
// means no error.
std::optional<Error> checkTiles(const ParsedOption&, InfoArguments& info) {
  info.options.checkTiles = true;
  return std::nullopt;
}

constexpr Option<InfoArguments> infoOptions[] = {
    {"--json", "", "", "print one JSON object instead of the text", switchOn<&InfoArguments::json>},
    {"--check-tiles", "", "",
     "also decode every tile picture (on all cores) and report those the player cannot draw", checkTiles},
};

constexpr OptionGroup<InfoArguments> optionGroups[] = {{"Options:", infoOptions}};

// The notes repeat by hand what other code decides: the exit statuses follow
// InfoReport::exitStatus, the kinds follow fileKindNames and the 1000 follows maxListedProblems. A
// change to one of those needs the same change here.
constexpr OptionTable<InfoArguments> optionTable = {
    .usage = R"(Usage: taliro info [--json] [--check-tiles] FILE

Says what FILE is (a recording behind the Linux or the Windows player, a
recording with no player in front, the bare player, or not a recording);
whether its player part is byte for byte the player installed beside taliro,
with its SHA-256 either way; the header (title, caption, whether a password is
set but never the password, web address, frame size, rate); what the frames
hold; and every problem with its frame and byte offset, saying what the player
does there. Nothing is run and, without --check-tiles, no tile is decoded.

)",
    .groups = optionGroups,
    .notes = R"(Exit status: 0 when it plays cleanly, 1 when it plays with problems, 2 when
the player stops with its error box, the file is not a recording, or on bad
usage.

JSON fields:
  file, fileBytes          the path as given and the file's size
  kind                     playerWithRecording, windowsPlayerWithRecording,
                           dataOnlyRecording, barePlayer or notARecording
  recording.offset, .bytes where the recording starts and its length
  player                   null without a player part, else: build (linux or
                           windows), bytes, sha256, installedPlayer (the path
                           compared with, or null), genuine (true, false, or
                           null when nothing is installed to compare with)
  header                   null when the player does not get through it, else:
                           title, caption, address (null when absent),
                           passwordSet, frameWidth, frameHeight,
                           framesPerSecond, tickIntervalMs (below 1: the clock
                           never ticks)
  frames                   null when the frames are not reached, else: count,
                           durationMs (null when the clock never ticks),
                           storedTiles, tileFormats (count by bmp, jpeg, ico,
                           cur, gif, pcx8, pcx1, unknown), bytesPerSecond,
                           largestFrame {frame, bytes}
  problems[]               kind, stopsPlayer, frame (or null), offset (bytes
                           into the file), message
  unlistedProblems         problems of the frames beyond the first 1000 listed
  status                   the exit status
A FILE that cannot be read at all (missing, a folder, not readable) gives an
object of file, error (what happened) and status only.
)",
};

Result<InfoArguments> parseInfoArguments(const std::vector<std::string>& arguments) {
  InfoArguments info;
  auto operands = parseOptions(arguments, optionTable, info);
  if (!operands) return operands.error();
  // The options are already taken out, so what remains are paths. None and two or more are both
  // usage errors, and front() below needs this check first.
  if (operands->size() != 1) return makeError(operands->empty() ? "no FILE given" : "one FILE only");
  info.path = operands->front();
  return info;
}

int runInfo(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto parsed = parseInfoArguments(arguments);
  if (!parsed) return reportUsageError(context, name, parsed.error());
  auto report = inspectFile(parsed->path, parsed->options);
  if (!report) {
    const std::string what = printable(report.error().what);
    // With --json the reader of the output still gets an object, and the error is reported as
    // well. Both use exitFailure, so the status in the object matches the one handed on.
    if (parsed->json) context.out << unreadFileJson(parsed->path, what, exitFailure);
    return reportError(context, name, makeError(what), exitFailure);
  }
  context.out << (parsed->json ? reportJson(*report) : reportText(*report));
  return report->exitStatus();
}

}  // namespace

// A const at namespace scope has internal linkage by default; the extern declaration in the header
// included above is what lets other files link to this one.
const Command infoCommand = {
    .name = name,
    .summary = "what a file is, whether its player is genuine, how it plays",
    .options = [] { return listingOf(optionTable); },
    .run = runInfo,
};

}  // namespace taliro::tools
