/*
 * Derives the running program's path, directory and file name from the /proc/self/exe link, giving
 * empty strings when it cannot be read, and ends the process or parks the calling thread.
 */
#include "platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace taliro::platform {

std::string ownExecutablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string runDirectory() {
  const std::string path = ownExecutablePath();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string programFileName() {
  const std::string path = ownExecutablePath();
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void exitProcess(int exitCode) {
  // _exit skips atexit handlers and static destructors and flushes no stdio streams, so that is
  // done here.
  std::fflush(nullptr);
  _exit(exitCode & 0xFF);
}

void waitForProcessEnd() {
  for (;;) pause();
}

}  // namespace taliro::platform
