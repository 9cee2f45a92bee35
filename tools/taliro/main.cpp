// taliro: the companion command line of the player.
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "taliro/commands.h"

int main(int argc, char** argv) {
  // Past a file size limit a write then fails with EFBIG and is reported, instead of killing the
  // process with a half-written temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return taliro::tools::runTaliro(arguments, std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
}
