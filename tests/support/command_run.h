#pragma once
// A whole `taliro` command run in this process, with what it wrote to standard output and error.
#include <sstream>
#include <string>
#include <vector>

#include "taliro/commands.h"

namespace taliro::test {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

inline CommandRun runInProcess(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = tools::runTaliro(arguments, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace taliro::test
