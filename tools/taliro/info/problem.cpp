/*
 * Holds the fixed facts about each problem kind, its output name and whether it stops the player,
 * and looks them up by the enumerator's value.
 */
#include "taliro/info/problem.h"

#include <array>

namespace taliro::tools {
namespace {

// Rows must stand in the order of the ProblemKind enumerators, since the position is the key:
// pointerFields has the value 9 and so must be the tenth row.
constexpr std::array problemKinds{
    ProblemKindInfo{ProblemKind::notARecording, "notARecording", true},
    ProblemKindInfo{ProblemKind::missingSection, "missingSection", true},
    ProblemKindInfo{ProblemKind::missingHeaderField, "missingHeaderField", true},
    ProblemKindInfo{ProblemKind::foreignPlayer, "foreignPlayer", false},
    ProblemKindInfo{ProblemKind::rateNeverTicks, "rateNeverTicks", false},
    ProblemKindInfo{ProblemKind::panelSize, "panelSize", false},
    ProblemKindInfo{ProblemKind::noFrames, "noFrames", false},
    ProblemKindInfo{ProblemKind::missingTileList, "missingTileList", true},
    ProblemKindInfo{ProblemKind::missingPointer, "missingPointer", true},
    ProblemKindInfo{ProblemKind::pointerFields, "pointerFields", true},
    ProblemKindInfo{ProblemKind::outOfMemory, "outOfMemory", true},
    ProblemKindInfo{ProblemKind::tileCountMismatch, "tileCountMismatch", false},
    ProblemKindInfo{ProblemKind::unknownTileFormat, "unknownTileFormat", false},
    ProblemKindInfo{ProblemKind::undecodableTile, "undecodableTile", false},
    ProblemKindInfo{ProblemKind::tileOutsideGrid, "tileOutsideGrid", false},
};

}  // namespace

const ProblemKindInfo& infoOf(ProblemKind kind) {
  // The kind stored in the row is not compared, and the index is not range-checked, so a new
  // enumerator needs its row at once.
  return problemKinds[static_cast<std::size_t>(kind)];
}

}  // namespace taliro::tools
