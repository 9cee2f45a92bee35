/*
 * Finds the running program's path, derives its folder and file name from it, and ends or parks
 * the process. The path is asked for anew on each call, and when that fails all three text results
 * are empty.
 */
#include "platform/process.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/wide_text.h"

namespace taliro::platform {
namespace {

std::string::size_type lastSeparator(const std::string& path) {
  return path.find_last_of("\\/");
}

}  // namespace

std::string ownExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that fits returns a length below the buffer size; an equal length means it was cut,
    // so 260 grows to 520.
    if (length < path.size()) {
      path.resize(length);
      return narrow(path);
    }
    path.resize(path.size() * 2);  // cut short: a long path
  }
}

std::string runDirectory() {
  const std::string path = ownExecutablePath();
  const auto separator = lastSeparator(path);
  // "C:\app\a.exe" gives "C:\app", without the separator.
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string programFileName() {
  const std::string path = ownExecutablePath();
  const auto separator = lastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The status is the full 32-bit word: −1 ends with 0xFFFFFFFF.
void exitProcess(int exitCode) {
  // ExitProcess itself does not flush C streams.
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(exitCode));
}

void waitForProcessEnd() {
  for (;;) Sleep(INFINITE);
}

}  // namespace taliro::platform
