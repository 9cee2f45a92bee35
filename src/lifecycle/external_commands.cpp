#include "lifecycle/external_commands.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <utility>

#include "platform/late_binding.h"
#include "runtime/runtime_error.h"

namespace taliro::lifecycle {

void* ExternalCommand::entryPoint() {
  if (entry_ == nullptr) resolve();
  return entry_;
}

void ExternalCommand::release() {
  if (library_ != nullptr) platform::releaseLibrary(library_);
  library_ = nullptr;
  entry_ = nullptr;
}

void ExternalCommand::resolve() {
  if (decl_.library.empty()) {
    resolveInStandardLibraries();
  } else {
    resolveIn(decl_.library);
  }
}

void ExternalCommand::resolveIn(const std::string& library) {
  void* handle = platform::loadLibrary(library);
  void* entry = handle != nullptr ? platform::findExport(handle, decl_.exportName) : nullptr;
  if (entry == nullptr) {
    if (handle != nullptr) platform::releaseLibrary(handle);
    runtime::raiseFatalMessage(runtime::exportMissingMessage(library, decl_.exportName));
  }
  library_ = handle;
  entry_ = entry;
}

void ExternalCommand::resolveInStandardLibraries() {
  for (const char* library : standardLibraries) {
    void* handle = platform::loadLibrary(library);
    if (handle == nullptr) continue;
    if (void* entry = platform::findExport(handle, decl_.exportName)) {
      library_ = handle;
      entry_ = entry;
      return;
    }
    platform::releaseLibrary(handle);
  }
  runtime::raiseFatalMessage(runtime::exportMissingAnywhereMessage(decl_.exportName));
}

#ifdef _WIN32

namespace {

ExternalCommand* commandTable() {
  // Never destroyed: a trim tick may still come while static objects are being torn down.
  static auto* table = new ExternalCommand[2]{
      ExternalCommand({"user32.dll", "SetTimer"}),
      ExternalCommand({"", "SetProcessWorkingSetSize"}),
  };
  return table;
}

}  // namespace

ExternalCommand& externalCommand(CommandNumber number) {
  return commandTable()[static_cast<int>(number)];
}

std::uintptr_t callStartTimer(std::uintptr_t window, const char* identifier, int periodMilliseconds,
                              TimerRoutine* routine) {
  using SetTimer = std::uintptr_t __stdcall(void*, std::uintptr_t, unsigned, TimerRoutine*);
  return externalCommand(CommandNumber::startTimer)
      .as<SetTimer>()(reinterpret_cast<void*>(window), reinterpret_cast<std::uintptr_t>(identifier),
                      static_cast<unsigned>(periodMilliseconds), routine);
}

int callReleaseWorkingSet() {
  using SetProcessWorkingSetSize = int __stdcall(void*, std::size_t, std::size_t);
  // Process −1 is the current process; with both sizes −1 the system takes out every page it can.
  return externalCommand(CommandNumber::releaseWorkingSet)
      .as<SetProcessWorkingSetSize>()(reinterpret_cast<void*>(-1), static_cast<std::size_t>(-1),
                                      static_cast<std::size_t>(-1));
}

void releaseExternalCommands() {
  externalCommand(CommandNumber::startTimer).release();
  externalCommand(CommandNumber::releaseWorkingSet).release();
}

#else

namespace {

ExternalCommand* commandTable() {
  // Never destroyed: a trim tick may still come while static objects are being torn down.
  static auto* table = new ExternalCommand[2]{
      ExternalCommand({"libc.so.6", "madvise"}),
      ExternalCommand({"", "malloc_trim"}),
  };
  return table;
}

}  // namespace

ExternalCommand& externalCommand(CommandNumber number) {
  return commandTable()[static_cast<int>(number)];
}

int callReleaseMappedPages(const void* address, std::size_t length) {
  using Madvise = int(void*, std::size_t, int);
  // On a read-only file map this only drops the page-table entries: the pages stay in the page cache, and
  // touching them again maps them back without reading the disk. MADV_PAGEOUT would evict them from the
  // cache, so the next start of the recording reads it from disk again; MADV_COLD leaves them resident.
  return externalCommand(CommandNumber::releaseMappedPages)
      .as<Madvise>()(const_cast<void*>(address), length, MADV_DONTNEED);
}

int callReleaseFreeHeap() {
  using MallocTrim = int(std::size_t);
  return externalCommand(CommandNumber::releaseFreeHeap).as<MallocTrim>()(0);
}

void releaseExternalCommands() {
  externalCommand(CommandNumber::releaseMappedPages).release();
  externalCommand(CommandNumber::releaseFreeHeap).release();
}

#endif

}  // namespace taliro::lifecycle
