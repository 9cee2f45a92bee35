/*
 * Overwrites or creates a file with the given bytes, and returns true only if the writes and the
 * close succeeded.
 */
#include "platform/file_replace.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace taliro::platform {

bool replaceFile(const std::string& path, std::string_view bytes) {
  const std::wstring widePath = widen(path);
  const DWORD attributes = GetFileAttributesW(widePath.c_str());
  // A symbolic link carries this attribute, and CreateFileW would write to its target. The failure
  // value has all bits set, so it is excluded first.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return false;
  HANDLE file =
      CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  while (!bytes.empty() && written) {
    // WriteFile takes a 32-bit count: 2.5 GiB goes out as 1, 1 and 0.5.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD done = 0;
    written = WriteFile(file, bytes.data(), chunk, &done, nullptr) && done > 0;
    bytes.remove_prefix(done);
  }
  return CloseHandle(file) && written;
}

}  // namespace taliro::platform
