#pragma once
// `taliro edit FILE (-o OUT | --in-place) [changes]`: a recording with a new title, caption, password,
// address or rate, or behind another player build, and every other byte as it was.
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/command.h"
#include "taliro/edit/recording_edit.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/output_target.h"

namespace taliro::tools {

// The arguments after "edit" as the edit they ask for; the texts are checked and converted here, the
// player is read when the edit runs.
struct EditArguments {
  RecordingEdit edit;
  std::optional<std::string> playerPath;
  std::optional<PlayerBuild> playerBuild;
  ExistingFile existingOutput = ExistingFile::refuse;  // FILE itself is replaced by --in-place
};
Result<EditArguments> parseEditArguments(const std::vector<std::string>& arguments);

extern const Command editCommand;

}  // namespace taliro::tools
