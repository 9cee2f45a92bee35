#pragma once
// Libraries loaded while the program runs and their exports looked up by name: dlopen/dlsym on Linux,
// LoadLibrary/GetProcAddress (system libraries only) on Windows.
#include <string>

namespace taliro::platform {

using LibraryHandle = void*;

// nullptr when the library cannot be loaded.
LibraryHandle loadLibrary(const std::string& name);
// nullptr when the library has no such export.
void* findExport(LibraryHandle library, const std::string& exportName);
void releaseLibrary(LibraryHandle library);

}  // namespace taliro::platform
