// taliro: the companion command line of the player.
#include <iostream>
#include <string>
#include <vector>

#include "taliro/command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return taliro::tools::runTaliro(arguments, std::cout, std::cerr);
}
