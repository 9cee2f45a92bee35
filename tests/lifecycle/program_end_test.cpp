// The orderly end: requested from another thread, carried out by the UI thread, end handler once, then
// the late-bound libraries given back.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "lifecycle/external_commands.h"
#include "platform/ui_thread.h"
#include "runtime/program_end.h"

namespace taliro::runtime {
namespace {

// The handler runs only in the child processes of the death tests. The parent's count stays 0, so
// each child starts from there and its first run prints 1.
int endHandlerRuns = 0;

// Writes to standard error because that is the stream EXPECT_EXIT compares.
void countingEndHandler() {
  ++endHandlerRuns;
  std::fprintf(stderr, "end handler run %d on %s\n", endHandlerRuns,
               platform::isUiThread() ? "the UI thread" : "another thread");
}

// The thread is detached, not joined: the UI thread has to go on handling events to carry out the
// request. If the loop returns without the program having ended, status 1 fails the test. The $ in
// the pattern rules out a second handler line.
TEST(ProgramEnd, AnEndFromAnotherThreadRunsTheEndHandlerOnceOnTheUiThread) {
  EXPECT_EXIT(
      {
        platform::initUiThread();
        setEndHandler(countingEndHandler);
        std::thread first([] { endProgram(7); });
        first.detach();
        platform::runEventLoopUntil([] { return false; }, 20);
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(7), "end handler run 1 on the UI thread\n$");
}

// A process keeps only the low eight bits of its exit status, so -1 arrives as 255.
TEST(ProgramEnd, StatusMinusOneBecomes255) {
  EXPECT_EXIT(
      {
        platform::initUiThread();
        setEndHandler(countingEndHandler);
        std::thread([] { endProgram(-1); }).detach();
        platform::runEventLoopUntil([] { return false; }, 20);
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(255), "end handler run 1 on the UI thread\n$");
}

TEST(ProgramEnd, ReleasesTheLateBoundLibrariesAfterTheEndHandlerOnEveryEnd) {
  // Status 0 ends with the handler in place, -1 with it withdrawn. In the second case the ^ proves
  // that no handler line came before the release.
  for (const int status : {0, -1}) {
    EXPECT_EXIT(
        {
          platform::initUiThread();
          lifecycle::callReleaseFreeHeap();  // binds its library
          setEndHandler(countingEndHandler);
          if (status != 0) withdrawEndHandler();  // as the fatal report does
          setLibraryRelease([] {
            lifecycle::releaseExternalCommands();
            // Asked after the release, so the printed line itself tells whether the command let go
            // of its library; the expected pattern has no room for "but still bound".
            const bool bound =
                lifecycle::externalCommand(lifecycle::CommandNumber::releaseFreeHeap).resolved();
            std::fprintf(stderr, "libraries released%s\n", bound ? " but still bound" : "");
          });
          endProgram(status);
          std::_Exit(1);
        },
        ::testing::ExitedWithCode(status & 0xFF),
        status == 0 ? "end handler run 1 on the UI thread\nlibraries released\n$" : "^libraries released\n$");
  }
}

}  // namespace
}  // namespace taliro::runtime
