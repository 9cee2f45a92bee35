/*
 * Reads the arguments of "taliro edit" and carries out the edit they describe. parseEditArguments
 * parses them, refuses bad combinations, applies the options to an EditOptions and turns that into
 * an EditArguments, without reading a player. runEdit then checks the output place, loads another
 * player if one is asked for, and hands the edit to editRecording, which asks back through
 * stopRequested whether to give up. The table textFields links each text option, its --no-
 * counterpart and the header field, so the checks and the list of changes follow the same rows.
 */
#include "taliro/edit/edit_command.h"

#include <algorithm>
#include <filesystem>

#include "core/container_format.h"
#include "taliro/cli/exit_status.h"
#include "taliro/cli/force_option.h"
#include "taliro/cli/recording_options.h"
#include "taliro/cli/stop_signals.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/output_target.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "edit";

// The texts given, and the player and output paths, as the shared options hold them.
struct EditOptions : RecordingOptions {
  // Kept apart from the texts because a nullopt text means "leave this field alone" here, not
  // "make it absent".
  std::vector<std::string> absent;  // the --no-... options given
  // Empty when --fps is not given, and then the rate in the header is left as it is.
  std::optional<int> framesPerSecond;
  bool inPlace = false;
};

// The text fields of the header with the options that set them or make them absent.
struct TextField {
  // The number serves twice: as FieldChange::field and as the index into fieldNames.
  int field;
  std::string_view option;
  std::string_view absentOption;
  std::optional<std::string> RecordingHeader::*text;
};
constexpr TextField textFields[] = {
    {core::titleField, "--title", "--no-title", &RecordingHeader::title},
    {core::captionField, "--caption", "--no-caption", &RecordingHeader::caption},
    {core::passwordField, "--password-file", "--no-password", &RecordingHeader::password},
    {core::addressField, "--address", "--no-address", &RecordingHeader::address},
};

// What the summary calls each field.
constexpr std::string_view fieldNames[] = {"",        "title",       "caption",      "password",
                                           "address", "frame width", "frame height", "rate"};

// --no-title and the like.
std::optional<Error> makeAbsent(const ParsedOption& option, EditOptions& options) {
  options.absent.push_back(option.name);
  return std::nullopt;
}

// The rows that go through intoShared use setters written for RecordingOptions, which EditOptions
// derives from.
constexpr Option<EditOptions> changeOptions[] = {
    {"--title", "", "TEXT", "title of the player window", storeValue<&EditOptions::title>},
    {"--no-title", "", "", "the player's own name as the title", makeAbsent},
    {"--caption", "", "TEXT", "caption written on every frame", storeValue<&EditOptions::caption>},
    {"--no-caption", "", "", "no caption", makeAbsent},
    {"--password-file", "", "FILE", "the viewing password, from the first line of FILE",
     intoShared<readPasswordFile>},
    {"--no-password", "", "", "no viewing password", makeAbsent},
    {"--address", "", "URL", "web address opened when the player closes", storeValue<&EditOptions::address>},
    {"--no-address", "", "", "no web address", makeAbsent},
    {"--fps", "", "N", "playback rate in frames per second, 1 to 1000",
     storeWholeNumber<&EditOptions::framesPerSecond, 1, maxFramesPerSecond>},
    {"--player", "", "PATH",
     "put the recording behind this player instead (for example taliro-player.exe, the Windows build); a "
     "player that carries a recording gives only its bare part",
     storeValue<&EditOptions::playerPath>},
    {"--target", "", "SYSTEM",
     "linux or windows: put the recording behind the player of that system, from beside taliro or the "
     "one --player names",
     intoShared<setPlayerBuild>, playerBuildNames},
};

constexpr Option<EditOptions> outputOptions[] = {
    {"--output", "-o", "OUT", "the file to write; it may not be FILE itself",
     storeValue<&EditOptions::outputPath>},
    forceOption<&EditOptions::existingOutput, EditOptions>,
    {"--in-place", "", "", "replace FILE", switchOn<&EditOptions::inPlace>},
};

constexpr OptionGroup<EditOptions> optionGroups[] = {{"Changes:", changeOptions}, {"Output:", outputOptions}};

constexpr OptionTable<EditOptions> optionTable = {
    .usage = R"(Usage: taliro edit [CHANGES] -o OUT FILE
       taliro edit [CHANGES] --in-place FILE

Writes FILE again with a new header or behind another player, and every other
byte of the recording as it was: the frames are never touched. The output is
written beside its place and renamed into it, so a failed edit leaves nothing
half-written; FILE itself is replaced only with --in-place.

)",
    .groups = optionGroups,
    .notes = R"(Texts are given in UTF-8 and stored as GBK; a text GBK cannot hold, or one
that holds "|", "<lei>", "BBBB" or a zero byte, is refused. The password is
stored as plain text, as every recording stores it.

Exit status: 0 when the file was written, 2 on bad input or usage (nothing is
written), 130 when interrupted (nothing is written).
)",
};

// Compares with the name the parser recorded, so the search for --output finds a -o only when it
// is recorded under the long name.
bool given(const std::vector<ParsedOption>& options, std::string_view name) {
  return std::any_of(options.begin(), options.end(), [&](const ParsedOption& o) { return o.name == name; });
}

// Works on the options as parsed, because once applied, --title and --no-title together would
// leave two changes for one field. It also settles that there is exactly one operand, which
// parseEditArguments relies on.
std::optional<Error> checkCombinations(const ParsedArguments& parsed) {
  for (const TextField& text : textFields) {
    if (given(parsed.options, text.absentOption) && given(parsed.options, text.option)) {
      return makeError(std::string(text.option) + " and " + std::string(text.absentOption) +
                       " cannot both be given");
    }
  }
  const bool output = given(parsed.options, "--output"), inPlace = given(parsed.options, "--in-place");
  if (output && inPlace) return makeError("-o and --in-place cannot both be given");
  if (!output && !inPlace) return makeError("give -o OUT, or --in-place to replace FILE");
  if (parsed.operands.size() != 1)
    return makeError(parsed.operands.empty() ? "no FILE given" : "one FILE only");
  return std::nullopt;
}

// The header fields the options change, in the bytes the recording holds.
Result<std::vector<FieldChange>> fieldChangesOf(const EditOptions& options) {
  // Only texts that were given are converted and checked; the others come back as nullopt and add
  // no change below.
  auto texts = headerTextsOf(options);
  if (!texts) return texts.error();
  std::vector<FieldChange> changes;
  for (const TextField& field : textFields) {
    if (const auto& text = (*texts).*field.text) changes.push_back({field.field, *text});
    // Looked up once for each field, so --no-title given twice still makes one change. The changes
    // come out in the order of textFields, whatever the order on the command line.
    if (std::find(options.absent.begin(), options.absent.end(), field.absentOption) != options.absent.end()) {
      changes.push_back({field.field, std::string(core::absentMarker)});
    }
  }
  if (options.framesPerSecond) {
    // The rate is stored as decimal text: --fps 25 becomes the two bytes "25".
    changes.push_back({core::framesPerSecondField, std::to_string(*options.framesPerSecond)});
  }
  return changes;
}

// Names the changed fields but never their new contents, one of which may be the password. With
// --title and --fps the list reads "title, rate changed".
std::string summaryOf(const EditArguments& arguments, const EditSummary& summary) {
  std::string what;
  for (const FieldChange& change : arguments.edit.headerChanges) {
    // Header fields count from 1, which is why fieldNames begins with an empty entry.
    what += (what.empty() ? "" : ", ") + std::string(fieldNames[change.field]);
  }
  if (!what.empty()) what += " changed";
  if (arguments.playerPath || arguments.playerBuild) {
    what += (what.empty() ? "" : "; ") + std::string("behind ") +
            arguments.playerPath.value_or(playerFileName(*arguments.playerBuild));
  }
  // The count covers the recording without its header section; the bytes of the player in front
  // are not in it either.
  return "wrote " + arguments.edit.outputPath + ": " + what + "; " + std::to_string(summary.unchangedBytes) +
         " bytes of the recording copied unchanged\n";
}

int runEdit(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto parsed = parseEditArguments(arguments);
  if (!parsed) return reportUsageError(context, name, parsed.error());
  RecordingEdit& edit = parsed->edit;
  // Checked before a player is read or any signal is blocked, so a refused output place ends the
  // command early.
  if (auto error = checkOutputFilePlace(edit.outputPath, parsed->existingOutput))
    return reportError(context, name, *error, exitFailure);
  // With neither option barePlayer stays unset, and editRecording keeps the player already in
  // front of the recording.
  if (parsed->playerPath || parsed->playerBuild) {
    auto player = readBarePlayer(parsed->playerPath, parsed->playerBuild);
    if (!player) return reportError(context, name, player.error(), exitFailure);
    edit.barePlayer = std::move(*player);
  }
  // Made only now that the writing is about to start: up to here there is no output to protect,
  // and a stop signal may act as usual.
  StopSignals stops;
  // The callback refers to stops, which is destroyed before the edit that holds it, so it may be
  // called only while this function runs. editRecording asks it before each piece of the copy, 64
  // MiB at most.
  edit.stopRequested = [&] { return stops.pending().has_value(); };
  auto summary = editRecording(edit);
  if (!summary) return reportError(context, name, summary.error(), exitFailure);
  // An interrupted edit comes back as a result, not an error, to get its own exit status. A signal
  // that arrives after the last piece was begun no longer counts: the file is finished and
  // reported as written.
  if (summary->interrupted) {
    return reportError(context, name, makeError("interrupted; nothing was written"), exitInterrupted);
  }
  context.out << summaryOf(*parsed, *summary);
  return exitSuccess;
}

}  // namespace

Result<EditArguments> parseEditArguments(const std::vector<std::string>& arguments) {
  auto parsed = parseArguments(arguments, optionTable);
  if (!parsed) return parsed.error();
  // Has to come before operands[0] is read below, since only this check makes sure that there is
  // an operand.
  if (auto error = checkCombinations(*parsed)) return *error;
  EditOptions options;
  if (auto error = applyOptions(parsed->options, optionTable, options)) return *error;
  EditArguments result;
  RecordingEdit& edit = result.edit;
  edit.inputPath = parsed->operands[0];
  // Input and output may be the same path because editRecording writes to a staged file and
  // commits it only after all the copying is done.
  edit.outputPath = options.inPlace ? edit.inputPath : options.outputPath;
  auto changes = fieldChangesOf(options);
  if (!changes) return changes.error();
  edit.headerChanges = std::move(*changes);
  result.playerPath = options.playerPath;
  result.playerBuild = options.playerBuild;
  // --in-place is itself the consent to replace the file, so it needs no force option beside it.
  result.existingOutput = options.inPlace ? ExistingFile::replace : options.existingOutput;
  // Tested on the finished list of changes, so --fps and the --no- options count as changes as
  // well.
  if (edit.headerChanges.empty() && !result.playerPath && !result.playerBuild) {
    return makeError("nothing to change: give a change such as --title, --player or --target");
  }
  std::error_code error;
  // Compares the files and not the spelling of the paths, so a link to FILE or a path such as
  // ./FILE is caught too. For an OUT that does not exist yet the answer is false, and the error
  // argument keeps the call from throwing.
  if (!options.inPlace && std::filesystem::equivalent(edit.inputPath, edit.outputPath, error)) {
    return makeError("OUT is FILE itself: use --in-place to replace it");
  }
  return result;
}

// A const at namespace scope is local to its source file unless declared extern first; the
// declaration in the included header is what lets the table in commands() refer to it.
const Command editCommand = {
    .name = name,
    .summary = "change a recording's header or player, copying its frames",
    .options = [] { return listingOf(optionTable); },
    .run = runEdit,
};

}  // namespace taliro::tools
