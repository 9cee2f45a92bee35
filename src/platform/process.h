#pragma once
// The running program's own file and the end of the process.
#include <string>

namespace taliro::platform {

std::string ownExecutablePath();  // from /proc/self/exe or GetModuleFileNameW, UTF-8
std::string runDirectory();       // the executable's directory, without a trailing separator
std::string programFileName();    // the part after the last separator

// Ends the process at once with the given status (−1 becomes 255 on Linux, 0xFFFFFFFF on Windows), without
// running static destructors: the loader thread may still be running.
[[noreturn]] void exitProcess(int exitCode);

// Blocks the calling thread for good while another thread ends the process.
[[noreturn]] void waitForProcessEnd();

}  // namespace taliro::platform
