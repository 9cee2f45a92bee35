/*
 * Runs the recover command: arguments are parsed into a take path and an output path, the output's
 * place is checked, recoverTake does the work, and one summary line is printed. The output path
 * comes from -o or else from the take's own name, and it is settled before anything is written. A
 * failure at any step is reported and ends the run, so the summary appears only for a recording
 * that is in place.
 */
#include "taliro/recover/recover_command.h"

#include <cstdio>
#include <filesystem>

#include "taliro/cli/exit_status.h"
#include "taliro/cli/force_option.h"
#include "taliro/cli/option_table.h"
#include "taliro/cli/progress_line.h"
#include "taliro/output/output_target.h"
#include "taliro/output/take_journal.h"
#include "taliro/recover/take_recovery.h"

namespace taliro::tools {
namespace {

constexpr std::string_view name = "recover";
// What mkostemp puts after "OUT.".
constexpr std::size_t temporaryEndingLength = 7;

// An empty outputPath means that no output was given; parseRecoverArguments fills it in before it
// returns a result.
struct RecoverArguments {
  std::string takePath;
  std::string outputPath;
  ExistingFile existingOutput = ExistingFile::refuse;
};

constexpr Option<RecoverArguments> recoverOptions[] = {
    {"--output", "-o", "OUT",
     "the recording file to write (default: the output the recorder was writing, when nothing is there "
     "yet)",
     storeValue<&RecoverArguments::outputPath>},
    forceOption<&RecoverArguments::existingOutput, RecoverArguments>,
};

constexpr OptionGroup<RecoverArguments> optionGroups[] = {{"Options:", recoverOptions}};

// Both the parser and the option listing of recoverCommand read this table, so an option added to
// its groups reaches both.
constexpr OptionTable<RecoverArguments> optionTable = {
    .usage = R"(Usage: taliro recover PARTIAL [-o OUT]

Makes a recording of what a killed or crashed taliro record left beside its
output: PARTIAL is the temporary file it was writing (OUT.XXXXXX, with
OUT.XXXXXX.journal beside it), which taliro record names when it finds one.
The recording holds every whole frame the journal names, which is every frame
up to at most a second before the recorder stopped. Once the recording is in
place, PARTIAL and its journal are removed.

)",
    .groups = optionGroups,
};

Result<RecoverArguments> parseRecoverArguments(const std::vector<std::string>& arguments) {
  RecoverArguments result;
  auto operands = parseOptions(arguments, optionTable, result);
  if (!operands) return operands.error();
  if (operands->size() != 1) return makeError("give one PARTIAL file, the take a recorder left");
  result.takePath = operands->front();
  std::error_code error;
  // The take is removed once its recording is in place: the recording must go elsewhere.
  for (const std::string& taken : {result.takePath, TakeJournal::pathFor(result.takePath)}) {
    // With an error code passed in, a path that does not exist compares as not equal instead of
    // throwing, so an output still to be made goes through.
    if (!result.outputPath.empty() && std::filesystem::equivalent(taken, result.outputPath, error)) {
      return makeError("OUT is the take or its journal: give another -o OUT");
    }
  }
  if (!result.outputPath.empty()) return result;
  const std::optional<std::string> recorded = recordedOutputOf(result.takePath);
  if (!recorded) return makeError("no output given: use -o OUT");
  // existingOutput is not consulted for a name worked out from the take: an existing file there is
  // refused in any case. As nothing exists at that name, it cannot be the take or its journal
  // either.
  if (std::filesystem::exists(*recorded, error)) {
    return makeError(*recorded + " is there already: give -o OUT for the recovered recording");
  }
  result.outputPath = *recorded;
  return result;
}

std::string summaryOf(const RecoverArguments& arguments, const RecoveredTake& take) {
  char length[64];
  // The cast makes this a floating-point division: 95 frames at 10 a second read "9.5 s at 10
  // frames/s".
  std::snprintf(length, sizeof length, "%.1f s at %d frames/s",
                static_cast<double>(take.frameCount) / take.framesPerSecond, take.framesPerSecond);
  return "wrote " + arguments.outputPath + ": " + std::to_string(take.frameCount) + " frames (" + length +
         ") recovered from " + arguments.takePath + ", " + std::to_string(take.tileCount) + " tiles, " +
         byteCountText(take.fileBytes) + "\n";
}

}  // namespace

std::optional<std::string> recordedOutputOf(const std::string& takePath) {
  // Only the dot's position is tested, not the six characters after it. "/tmp/a.rec.Ab12Cd" has 17
  // characters and a dot at index 10, so the output is "/tmp/a.rec". A name of seven characters or
  // fewer would leave nothing in front of the ending.
  if (takePath.size() <= temporaryEndingLength || takePath[takePath.size() - temporaryEndingLength] != '.') {
    return std::nullopt;
  }
  const std::string output = takePath.substr(0, takePath.size() - temporaryEndingLength);
  // "dir/.abcdef" would leave "dir/", a directory and not a file name.
  if (output.ends_with('/')) return std::nullopt;
  return output;
}

int runRecover(const std::vector<std::string>& arguments, const CommandContext& context) {
  auto parsed = parseRecoverArguments(arguments);
  if (!parsed) return reportUsageError(context, name, parsed.error());
  // Comes before recoverTake, so an output that cannot be used is reported before the take is
  // read.
  if (auto error = checkOutputFilePlace(parsed->outputPath, parsed->existingOutput))
    return reportError(context, name, *error, exitFailure);
  auto recovered = recoverTake(parsed->takePath, parsed->outputPath);
  if (!recovered) return reportError(context, name, recovered.error(), exitFailure);
  context.out << summaryOf(*parsed, *recovered);
  return exitSuccess;
}

// A const object at namespace scope is private to its source file unless declared extern first;
// the declaration in the header is what lets other files link to it.
const Command recoverCommand = {
    .name = name,
    .summary = "make a recording of the take a killed recorder left",
    .options = [] { return listingOf(optionTable); },
    .run = runRecover,
};

}  // namespace taliro::tools
