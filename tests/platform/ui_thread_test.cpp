// Work handed to the UI thread from another thread: what it throws reaches the thread that handed it
// over, which stops waiting, and the UI thread goes on handing work over.
#include "platform/ui_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace taliro::platform {
namespace {

TEST(UiThread, WhatHandedOverWorkThrowsReachesTheThreadWaitingForIt) {
  initUiThread();
  std::atomic<bool> finished{false};
  std::string thrown;
  bool laterWorkRan = false;
  std::thread other([&] {
    try {
      runOnUiThread([] { throw std::runtime_error("the window is gone"); });
    } catch (const std::runtime_error& error) {
      thrown = error.what();
    }
    runOnUiThread([&] { laterWorkRan = true; });
    finished.store(true);
  });
  bool loopEnded = false;
  try {
    loopEnded = runEventLoopUntil([&] { return finished.load(); }, 20.0);
  } catch (...) {
  }
  if (!loopEnded) {
    other.detach();  // still waiting for the UI thread: it would never return
    FAIL() << "the thread that handed the work over is still waiting";
  }
  other.join();
  EXPECT_EQ(thrown, "the window is gone");
  EXPECT_TRUE(laterWorkRan);
  EXPECT_FALSE(anotherThreadWaitsForUi());
}

}  // namespace
}  // namespace taliro::platform
