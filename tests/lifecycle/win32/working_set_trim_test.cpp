// The trim on Windows: the system's timer on the window and the trim request, both looked up at their first
// call (SetTimer in user32.dll, SetProcessWorkingSetSize searched in the standard libraries), and the
// ticks coming from the window's messages until the window is destroyed.
#include <windows.h>

#include <gtest/gtest.h>

#include "lifecycle/external_commands.h"
#include "lifecycle/working_set_trim.h"

namespace taliro::lifecycle {
namespace {

// Handles the thread's messages until the trim command has been called or the time is up.
bool ticksWithin(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!externalCommand(CommandNumber::releaseWorkingSet).resolved()) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= milliseconds) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

TEST(WindowsWorkingSetTrim, TheSystemTimerOnTheWindowTicksAndTrims) {
  EXPECT_EQ(externalCommand(CommandNumber::startTimer).declaration().library, "user32.dll");
  EXPECT_EQ(externalCommand(CommandNumber::startTimer).declaration().exportName, "SetTimer");
  EXPECT_EQ(externalCommand(CommandNumber::releaseWorkingSet).declaration().library, "");
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  EXPECT_NE(startWorkingSetTrim(reinterpret_cast<std::uintptr_t>(window), minimumTrimPeriod, true), 0);
  EXPECT_TRUE(externalCommand(CommandNumber::startTimer).resolved());
  EXPECT_FALSE(externalCommand(CommandNumber::releaseWorkingSet).resolved()) << "before the first tick";
  EXPECT_TRUE(ticksWithin(3 * minimumTrimPeriod));

  // Gone with its window: no tick comes after the window is destroyed.
  DestroyWindow(window);
  releaseExternalCommands();
  EXPECT_FALSE(ticksWithin(minimumTrimPeriod + 200));
  EXPECT_FALSE(externalCommand(CommandNumber::startTimer).resolved());
}

}  // namespace
}  // namespace taliro::lifecycle
