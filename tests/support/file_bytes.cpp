/*
 * Reads a file into a string through its stream buffer, in binary mode.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <sstream>

namespace taliro::test {

std::string readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace taliro::test
