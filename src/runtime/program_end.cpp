#include "runtime/program_end.h"

#include <atomic>

#include "platform/process.h"
#include "platform/ui_thread.h"
#include "runtime/window_registry.h"

namespace taliro::runtime {
namespace {

std::atomic<EndHandler> endHandlerSlot{nullptr};
std::atomic<LibraryRelease> libraryReleaseSlot{nullptr};
std::atomic<bool> ending{false};  // set by the UI thread when it carries the end out

void endOnUiThread(int exitCode) {
  if (ending.exchange(true)) return;
  runtime::releaseAllWindows();
  if (EndHandler handler = endHandlerSlot.exchange(nullptr)) handler();
  if (LibraryRelease release = libraryReleaseSlot.load()) release();
  platform::exitProcess(exitCode);
}

}  // namespace

void setEndHandler(EndHandler handler) {
  endHandlerSlot.store(handler);
}

void setLibraryRelease(LibraryRelease release) {
  libraryReleaseSlot.store(release);
}

void withdrawEndHandler() {
  endHandlerSlot.store(nullptr);
}

void endProgram(int exitCode) {
  if (platform::isUiThread()) {
    endOnUiThread(exitCode);
    return;
  }
  if (ending.load()) return;
  // The UI thread ends the process while this thread still waits here.
  platform::runOnUiThread([exitCode] { endOnUiThread(exitCode); });
}

}  // namespace taliro::runtime
