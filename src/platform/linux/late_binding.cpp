/*
 * Thin wrappers over dlopen, dlsym and dlclose; undefined symbols are resolved during loading, so
 * a missing one fails there, not at a later call.
 */
#include "platform/late_binding.h"

#include <dlfcn.h>

namespace taliro::platform {

LibraryHandle loadLibrary(const std::string& name) {
  return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* findExport(LibraryHandle library, const std::string& exportName) {
  return dlsym(library, exportName.c_str());
}

void releaseLibrary(LibraryHandle library) {
  dlclose(library);
}

}  // namespace taliro::platform
