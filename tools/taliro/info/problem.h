#pragma once
// What `taliro info` finds wrong with a file, each with where it is and what the player does there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace taliro::tools {

enum class ProblemKind {
  notARecording,       // no section marker at all
  missingSection,      // fewer than four sections
  missingHeaderField,  // fewer than seven header fields
  foreignPlayer,       // the player part is not the one installed here
  rateNeverTicks,      // a rate that gives the clock no interval
  panelSize,           // a frame size the draw panel cannot take as it is
  noFrames,            // section 1 holds no frame
  missingTileList,     // section 3 ends before the frames do
  missingPointer,      // section 4 ends before the frames do
  pointerFields,       // a pointer entry of fewer than two fields
  outOfMemory,         // a list of entries the machine cannot hold
  tileCountMismatch,   // pictures and tile numbers of a frame differ in number
  unknownTileFormat,   // a tile picture of no format the player knows
  undecodableTile,     // a tile picture that fails to decode (only with --check-tiles)
  tileOutsideGrid,     // a tile number outside 1 to 100
};

struct ProblemKindInfo {
  ProblemKind kind;
  std::string_view name;  // stable: the "kind" of the JSON output
  bool stopsPlayer;       // the player ends with its error box there, or there is nothing to play
};

const ProblemKindInfo& infoOf(ProblemKind kind);

struct Problem {
  ProblemKind kind = ProblemKind::notARecording;
  std::optional<std::int32_t> frame;  // the frame it shows up in; none for the file and the header
  std::uint64_t offset = 0;           // byte offset in the file
  std::string message;                // "frame 17: 3 pictures but 2 tile numbers: the frame shows no tiles"

  bool stopsPlayer() const { return infoOf(kind).stopsPlayer; }
};

}  // namespace taliro::tools
