#pragma once
// The command line of `taliro export`.
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/command.h"
#include "taliro/export/recording_export.h"

namespace taliro::tools {

// The export asked for, and where its password is to be read from.
struct ExportArguments : ExportOptions {
  // Only the name; runExport() reads the file into options.password.
  std::optional<std::string> passwordFile;
};

Result<ExportArguments> parseExportArguments(const std::vector<std::string>& arguments);

int runExport(const std::vector<std::string>& arguments, const CommandContext& context);

extern const Command exportCommand;

}  // namespace taliro::tools
