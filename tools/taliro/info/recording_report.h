#pragma once
// Everything `taliro info` says about a file: what it is, whether its player part is the one installed
// here, the header, what the frames hold, and the problems the player meets, each where it meets them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/info/frame_survey.h"
#include "taliro/info/header_facts.h"
#include "taliro/info/problem.h"

namespace taliro::tools {

enum class FileKind {
  playerWithRecording,         // our Linux player followed by a recording
  windowsPlayerWithRecording,  // a Windows player followed by a recording
  dataOnlyRecording,           // a recording with no player in front
  barePlayer,                  // the installed player with nothing behind it
  notARecording,
};

// How each kind is named in the JSON output and in the text.
struct FileKindNames {
  FileKind kind;
  std::string_view json;
  std::string_view text;
};
const FileKindNames& namesOf(FileKind kind);

struct PlayerFacts {
  bool windows = false;
  std::uint64_t bytes = 0;
  std::string sha256;
  std::optional<std::string> installedPath;  // the installed player of the same build it was compared with
  std::optional<bool> genuine;               // nullopt when no player of that build is installed here
};

struct InfoReport {
  std::string path;
  FileKind kind = FileKind::notARecording;
  std::uint64_t fileBytes = 0;
  std::uint64_t recordingOffset = 0;
  std::uint64_t recordingBytes = 0;
  std::optional<PlayerFacts> player;  // for files that start with a player
  std::optional<HeaderFacts> header;  // when the player gets through the header
  std::optional<FrameSurvey> frames;  // when the player gets as far as splitting the frames
  std::vector<Problem> problems;      // the file's and the header's first, then the frames', at most
                                      // maxListedProblems of those
  std::uint64_t unlistedProblems = 0;

  // How long playback runs: frames times the clock's interval; nullopt when the clock never ticks.
  std::optional<std::uint64_t> durationMs() const;
  // Recording bytes per second of playback; nullopt without a duration.
  std::optional<std::uint64_t> bytesPerSecond() const;

  // 0 when it plays cleanly, 1 when it plays with problems, 2 when the player stops with its error box
  // or the file is not a recording.
  int exitStatus() const;
};

struct InfoOptions {
  bool checkTiles = false;  // decode every tile picture
};

// An error only when the file cannot be read at all.
Result<InfoReport> inspectFile(const std::string& path, const InfoOptions& options);

}  // namespace taliro::tools
