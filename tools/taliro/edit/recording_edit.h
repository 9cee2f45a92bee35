#pragma once
// Rewrites a recording file with a new header or a new player part in front, and every other byte
// copied unchanged: the file is the player part, the recording up to its header, the header, and the
// recording after it, and only the parts asked for are replaced.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/edit/header_edit.h"

namespace taliro::tools {

struct RecordingEdit {
  std::string inputPath;
  std::string outputPath;  // the input path itself for an edit in place
  std::vector<FieldChange> headerChanges;
  std::optional<std::string> barePlayer;  // the new player part
  std::function<bool()> stopRequested;    // asked between pieces of the copy; may be empty
};

struct EditSummary {
  std::uint64_t fileBytes = 0;
  std::uint64_t unchangedBytes = 0;  // recording bytes copied as they were
  bool interrupted = false;          // stopped on request: nothing was written
};

Result<EditSummary> editRecording(const RecordingEdit& edit);

}  // namespace taliro::tools
