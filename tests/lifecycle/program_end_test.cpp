// The orderly end: requested from another thread, carried out by the UI thread, end handler once.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "platform/ui_thread.h"
#include "runtime/program_end.h"

namespace taliro::runtime {
namespace {

int endHandlerRuns = 0;

void countingEndHandler() {
  ++endHandlerRuns;
  std::fprintf(stderr, "end handler run %d on %s\n", endHandlerRuns,
               platform::isUiThread() ? "the UI thread" : "another thread");
}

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

}  // namespace
}  // namespace taliro::runtime
