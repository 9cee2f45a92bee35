#pragma once
// The bytes of a file, for checks on what a test or the program wrote.
#include <string>
#include <string_view>

namespace taliro::test {

// The whole file; empty when it cannot be read.
std::string readWholeFile(const std::string& path);
// Creates or replaces the file with these bytes.
void writeWholeFile(const std::string& path, std::string_view bytes);

}  // namespace taliro::test
