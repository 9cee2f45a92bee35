#pragma once
// The `taliro` command line: option parsing and the help texts, kept apart from main so tests can run
// a whole command in process.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/pack.h"

namespace taliro::tools {

// The arguments after "pack". --help is not an option here: runTaliro answers it.
Result<PackOptions> parsePackArguments(const std::vector<std::string>& arguments);

// arguments without the program name; the exit status: 0 on success, 1 on any error, 2 on bad usage.
int runTaliro(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string_view taliroHelp();
std::string_view packHelp();

}  // namespace taliro::tools
