/*
 * Builds the report for one file by following the player's loading order and noting where it
 * fails. inspectFile opens the file and hands it to an Inspection, which works through the player
 * part, the sections, the header and the frames, filling one report as it goes. A loading failure
 * ends the walk at that step, so the optional parts not yet reached stay empty. Duration, byte
 * rate and exit status are derived afterwards from what was filled in.
 */
#include "taliro/info/recording_report.h"

#include <algorithm>
#include <thread>

#include "core/opened_recording.h"
#include "platform/mapped_file.h"
#include "taliro/info/failure_problem.h"
#include "taliro/info/sha256.h"
#include "taliro/output/bare_player.h"
#include "taliro/reading/recording_refusal.h"

namespace taliro::tools {
namespace {

// namesOf indexes this table with the enum value, so the rows must stand in the order of FileKind:
// barePlayer has the value 3 and is the fourth row.
constexpr FileKindNames fileKindNames[] = {
    {FileKind::playerWithRecording, "playerWithRecording", "a recording behind a Linux player"},
    {FileKind::windowsPlayerWithRecording, "windowsPlayerWithRecording",
     "a recording behind a Windows player"},
    {FileKind::dataOnlyRecording, "dataOnlyRecording", "a recording with no player in front"},
    {FileKind::barePlayer, "barePlayer", "the bare player, with no recording"},
    {FileKind::notARecording, "notARecording", "not a recording"},
};

constexpr std::string_view foreignPlayerMessage =
    "this player is not the one installed here: do not run it; use taliro view";

PlayerFacts playerFactsOf(std::string_view playerPart, bool windows) {
  PlayerFacts facts{.windows = windows, .bytes = playerPart.size(), .sha256 = sha256Hex(playerPart)};
  facts.installedPath = installedPlayerPath(windows ? PlayerBuild::windows : PlayerBuild::linux);
  if (facts.installedPath) {
    const auto installed = platform::MappedFile::open(*facts.installedPath);
    // An installed player that cannot be opened or is empty gives false, not nullopt; nullopt is
    // left for a build with no installed path.
    facts.genuine = installed && !installed->bytes().empty() && installed->bytes() == playerPart;
  }
  return facts;
}

FileKind kindBehind(const PlayerFacts& player) {
  return player.windows ? FileKind::windowsPlayerWithRecording : FileKind::playerWithRecording;
}

// One walk over one opened file. It keeps references to the opened recording and the options, so
// both must outlive it, and run() moves the report out, so it can be called only once.
class Inspection {
 public:
  Inspection(core::OpenedRecording& opened, const std::string& path, const InfoOptions& options)
      : opened_(opened), file_(opened.file()), options_(options) {
    report_.path = path;
    report_.fileBytes = file_.image().size();
    report_.recordingOffset = file_.start().offset;
    report_.recordingBytes = file_.recording().size();
  }

  InfoReport run() {
    identifyPlayer();
    if (!opened_.sections()) {
      failedToLoad(*opened_.headerFailure(), {});
      return std::move(report_);
    }
    report_.kind = report_.player ? kindBehind(*report_.player) : FileKind::dataOnlyRecording;
    // Comparing the optional with false leaves out nullopt: with no installed player to compare
    // with, no problem is raised. A foreign player does not end the inspection.
    if (report_.player && report_.player->genuine == false) {
      report_.problems.push_back(
          {ProblemKind::foreignPlayer, std::nullopt, 0, std::string(foreignPlayerMessage)});
    }
    readHeaderAndFrames();
    return std::move(report_);
  }

 private:
  void identifyPlayer() {
    const core::RecordingPlacement placement = file_.start().placement;
    if (placement == core::RecordingPlacement::dataOnly) return;
    report_.player = playerFactsOf(file_.image().substr(0, file_.start().offset),
                                   placement == core::RecordingPlacement::behindPePlayer);
  }

  // What the player would do with bytes that do not get through loading; a file with nothing
  // recognisable behind its player is not a recording, and with the installed player in front it is
  // that bare player.
  void failedToLoad(const core::Failure& failure, std::string_view headerSection) {
    const bool ourPlayer = report_.player && report_.player->genuine == true;
    Problem problem =
        problemOfLoadFailure(failure, {file_.image(), file_.recording(), headerSection, ourPlayer});
    if (problem.kind == ProblemKind::notARecording) {
      // Only an exact copy of the installed player with zero bytes behind it counts as the bare
      // player. The same player followed by unrecognisable bytes, or a different player alone, is
      // notARecording.
      report_.kind = file_.recording().empty() && report_.player && report_.player->genuine == true
                         ? FileKind::barePlayer
                         : FileKind::notARecording;
    } else {
      report_.kind = report_.player ? kindBehind(*report_.player) : FileKind::dataOnlyRecording;
    }
    report_.problems.push_back(std::move(problem));
  }

  // What the player reads after the sections, in its order; the password is no obstacle to inspection.
  void readHeaderAndFrames() {
    const core::Sections& sections = *opened_.sections();
    if (!opened_.header()) return addLoadProblem(*opened_.headerFailure(), sections.header);
    const core::HeaderValues& values = *opened_.header();
    report_.header = headerFactsOf(values);
    for (Problem& problem : headerProblems(*report_.header, *opened_.headerFields(), file_.image())) {
      report_.problems.push_back(std::move(problem));
    }
    // An empty optional means success here, the reverse of a Result.
    if (const std::optional<core::Failure> failure = opened_.readFrames())
      return addLoadProblem(*failure, sections.header);
    const core::FrameEntries& entries = opened_.frames();
    if (entries.frameCount() == 0) {
      // No return follows: a survey of zero frames makes no chunks and gives zero counts, so
      // frames is still set, and durationMs gives 0 rather than nullopt if the clock ticks.
      report_.problems.push_back({ProblemKind::noFrames, std::nullopt, offsetOf(sections.pictures),
                                  "section 1 holds no frame: pressing play stops playback at once"});
    }
    report_.frames = surveyFrames({.sections = sections,
                                   .entries = entries,
                                   .frameWidth = values.frameWidth,
                                   .frameHeight = values.frameHeight,
                                   .file = file_.image(),
                                   .decodeTiles = options_.checkTiles});
    // Problems of the file and the header use up part of the limit. With 2 of them, room is 1000 -
    // 2 = 998; a survey that lists 1000 and counts 5 more then gives 998 to the list and 5 + 2 = 7
    // to unlistedProblems. The inner min keeps the unsigned subtraction from wrapping.
    const std::size_t room = maxListedProblems - std::min(maxListedProblems, report_.problems.size());
    FrameSurvey& survey = *report_.frames;
    const std::size_t taken = std::min(room, survey.problems.size());
    std::move(survey.problems.begin(), survey.problems.begin() + static_cast<std::ptrdiff_t>(taken),
              std::back_inserter(report_.problems));
    report_.unlistedProblems = survey.unlistedProblems + (survey.problems.size() - taken);
    survey.problems.clear();
    // Added even when the list is full, since exitStatus looks for a problem that stops the player
    // among the listed ones only.
    if (survey.stop) report_.problems.push_back(std::move(*survey.stop));
    survey.stop.reset();
  }

  void addLoadProblem(const core::Failure& failure, std::string_view headerSection) {
    report_.problems.push_back(
        problemOfLoadFailure(failure, {file_.image(), file_.recording(), headerSection, true}));
  }

  std::uint64_t offsetOf(std::string_view piece) const {
    return static_cast<std::uint64_t>(piece.data() - file_.image().data());
  }

  core::OpenedRecording& opened_;
  const core::RecordingFile& file_;
  const InfoOptions& options_;
  InfoReport report_;
};

// The core maps no empty file; to the player it is a program with nothing behind it.
InfoReport emptyFileReport(const std::string& path) {
  InfoReport report{.path = path};
  report.problems.push_back(
      {ProblemKind::notARecording, std::nullopt, 0, "the file is empty: there is no recording"});
  return report;
}

}  // namespace

std::optional<std::uint64_t> InfoReport::durationMs() const {
  if (!header || !frames || header->tickIntervalMs < 1) return std::nullopt;
  // Widened before multiplying: 1,000,000 frames at 10,000 ms make 10,000,000,000 ms, more than 32
  // bits hold. The check above keeps a negative interval out of the unsigned cast.
  return static_cast<std::uint64_t>(frames->frameCount) * static_cast<std::uint64_t>(header->tickIntervalMs);
}

std::optional<std::uint64_t> InfoReport::bytesPerSecond() const {
  const auto duration = durationMs();
  if (!duration || *duration == 0) return std::nullopt;
  // Multiplying first keeps the precision in whole numbers: 3,000,000 bytes over 60,000 ms give
  // 3,000,000,000 / 60,000 = 50,000.
  return recordingBytes * 1000 / *duration;
}

const FileKindNames& namesOf(FileKind kind) {
  return fileKindNames[static_cast<std::size_t>(kind)];
}

int InfoReport::exitStatus() const {
  if (kind == FileKind::notARecording || kind == FileKind::barePlayer) return 2;
  if (std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.stopsPlayer(); }))
    return 2;
  return problems.empty() && unlistedProblems == 0 ? 0 : 1;
}

Result<InfoReport> inspectFile(const std::string& path, const InfoOptions& options) {
  // Every page is read: on all cores, their faults are taken side by side.
  auto opened = core::OpenedRecording::open(path, std::max(1u, std::thread::hardware_concurrency()));
  // Tested before the general error, because an empty file also fails to open but is answered with
  // a report, whose exit status is 2.
  if (!opened && isEmptyFile(path)) return emptyFileReport(path);
  if (!opened) return opened.error();
  return Inspection(*opened, path, options).run();
}

}  // namespace taliro::tools
