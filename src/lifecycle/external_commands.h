#pragma once
// The operating-system functions the player calls directly, declared by library and export name and
// bound late: each is looked up in its library at its first call and cached until the program ends.
// A declaration that cannot be resolved ends in the fatal report. UI thread only.
#include <cstddef>
#include <cstdint>
#include <string>

namespace taliro::lifecycle {

struct ExternalCommandDecl {
  std::string library;     // empty: the export is searched in the standard libraries, in order
  std::string exportName;  // looked up exactly as written
};

class ExternalCommand {
 public:
  explicit ExternalCommand(ExternalCommandDecl decl) : decl_(std::move(decl)) {}
  ~ExternalCommand() = default;  // libraries stay until release() or the process end
  ExternalCommand(const ExternalCommand&) = delete;
  ExternalCommand& operator=(const ExternalCommand&) = delete;

  const ExternalCommandDecl& declaration() const { return decl_; }
  bool resolved() const { return entry_ != nullptr; }

  // The entry point, resolved on first use; the fatal report when the export cannot be found.
  void* entryPoint();
  template <class Function>
  Function* as() {
    return reinterpret_cast<Function*>(entryPoint());
  }

  // Drops the cached entry and gives the library back.
  void release();

 private:
  void resolve();
  void resolveIn(const std::string& library);
  void resolveInStandardLibraries();

  ExternalCommandDecl decl_;
  void* entry_ = nullptr;
  void* library_ = nullptr;
};

// Where an undeclared library is looked for, in this order, and the player's declared commands.
#ifdef _WIN32
inline constexpr const char* standardLibraries[] = {"Kernel32.dll", "Gdi32.dll", "User32.dll",
                                                    "Advapi32.dll", "Mpr.dll",   "Shell32.dll"};
enum class CommandNumber { startTimer, releaseWorkingSet };
// What the system's timer calls: window, message, timer identifier, time.
using TimerRoutine = void __stdcall(void*, unsigned, std::uintptr_t, unsigned long);
// SetTimer(window, identifier, period, routine), whose identifier is the address of the text: non-zero
// when the timer runs. The timer belongs to the window and ends with it.
std::uintptr_t callStartTimer(std::uintptr_t window, const char* identifier, int periodMilliseconds,
                              TimerRoutine* routine);
// SetProcessWorkingSetSize(current process, −1, −1): the working set gives up every page it can.
int callReleaseWorkingSet();
#else
inline constexpr const char* standardLibraries[] = {"libc.so.6", "libm.so.6"};
enum class CommandNumber { releaseMappedPages, releaseFreeHeap };
#endif
ExternalCommand& externalCommand(CommandNumber number);

#ifndef _WIN32
// madvise(address, length, MADV_DONTNEED): the pages of a read-only file map leave the resident set and
// stay in the page cache.
int callReleaseMappedPages(const void* address, std::size_t length);
// malloc_trim(0): free heap memory goes back to the system.
int callReleaseFreeHeap();
#endif

// Gives back every library the table holds (program end).
void releaseExternalCommands();

}  // namespace taliro::lifecycle
