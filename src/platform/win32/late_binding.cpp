#include "platform/late_binding.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace taliro::platform {

// Only the system folder is searched: a library planted beside the recording is never loaded.
LibraryHandle loadLibrary(const std::string& name) {
  return LoadLibraryExW(widen(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void* findExport(LibraryHandle library, const std::string& exportName) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), exportName.c_str()));
}

void releaseLibrary(LibraryHandle library) {
  FreeLibrary(static_cast<HMODULE>(library));
}

}  // namespace taliro::platform
