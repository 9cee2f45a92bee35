#pragma once
// The bytes of a file, for checks on what a test or the program wrote.
#include <string>

namespace taliro::test {

// The whole file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);

}  // namespace taliro::test
