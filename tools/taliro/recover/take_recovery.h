#pragma once
// A recording made of what a killed or crashed `taliro record` left: its temporary file (the player and
// the picture section as far as it got) and the journal beside it, which names every frame synced.
// Each frame the journal names is taken when its picture entry is whole in the temporary file; the
// first that is not ends the recording there.
#include <cstdint>
#include <string>

#include "platform/result.h"

namespace taliro::tools {

struct RecoveredTake {
  std::size_t frameCount = 0;
  std::size_t tileCount = 0;
  std::int32_t framesPerSecond = 0;
  std::uint64_t fileBytes = 0;
};

// Writes the recording to outputPath (staged beside it and renamed into place, mode 0755), then removes
// the take and its journal. Errors name the path at fault.
Result<RecoveredTake> recoverTake(const std::string& takePath, const std::string& outputPath);

}  // namespace taliro::tools
