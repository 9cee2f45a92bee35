#pragma once
// --force (-y), the row of every command that writes a file: a file already at the output is replaced only
// with it. Without it the command refuses before any work rather than ask, as there may be no terminal.
#include "taliro/cli/option_table.h"
#include "taliro/output/output_target.h"

namespace taliro::tools {

template <auto field, class Options>
std::optional<Error> replaceExisting(const ParsedOption&, Options& options) {
  options.*field = ExistingFile::replace;
  return std::nullopt;
}

template <auto field, class Options>
inline constexpr Option<Options> forceOption = {
    "--force", "-y", "",
    "replace OUT when a file is there already; without it such a file is left alone and nothing is done "
    "(status 2)",
    replaceExisting<field, Options>};

}  // namespace taliro::tools
