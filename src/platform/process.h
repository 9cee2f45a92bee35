#pragma once
// The running program's own file and the end of the process.
#include <string>

namespace taliro::platform {

std::string ownExecutablePath();  // from /proc/self/exe
std::string runDirectory();       // the executable's directory, without a trailing "/"
std::string programFileName();    // the part after the last "/"

// Ends the process at once with the given status (−1 becomes 255), without running static destructors:
// the loader thread may still be running.
[[noreturn]] void exitProcess(int exitCode);

}  // namespace taliro::platform
