#include "platform/ui_thread.h"

#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/ui_hand_over.h"
#include "platform/win32/ui_messages.h"

namespace taliro::platform {
namespace {

HWND messageWindow = nullptr;

// A handed-over call: the function in wParam, its data in lParam.
LRESULT CALLBACK messageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != runWorkMessage) return DefWindowProcW(window, message, wParam, lParam);
  reinterpret_cast<void (*)(void*)>(wParam)(reinterpret_cast<void*>(lParam));
  return 0;
}

BOOL CALLBACK noteShownWindow(HWND window, LPARAM shown) {
  if (IsWindowVisible(window)) *reinterpret_cast<bool*>(shown) = true;
  return TRUE;
}

bool anyWindowShown() {
  bool shown = false;
  EnumThreadWindows(GetCurrentThreadId(), noteShownWindow, reinterpret_cast<LPARAM>(&shown));
  return shown;
}

// Esc belongs to the window, whichever of its controls has the focus; the window decides by its flags.
void dispatch(MSG& message) {
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && message.hwnd != nullptr) {
    if (HWND top = GetAncestor(message.hwnd, GA_ROOT)) {
      SendMessageW(top, escapePressedMessage, 0, 0);
      return;
    }
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Handles one message, waiting for it; false when the queue was told to quit.
bool handleNextMessage() {
  MSG message;
  if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
  dispatch(message);
  return true;
}

}  // namespace

HWND uiMessageWindow() {
  return messageWindow;
}

void prepareUiHandOver() {
  WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW),
                          .lpfnWndProc = messageWindowProcedure,
                          .hInstance = GetModuleHandleW(nullptr),
                          .lpszClassName = L"TaliroUiThread"};
  RegisterClassExW(&windowClass);
  messageWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
}

// The message queue is bounded; when it is full, wait for the UI thread to drain it.
void handToUiThread(void (*run)(void*), void* data) {
  while (!PostMessageW(messageWindow, runWorkMessage, reinterpret_cast<WPARAM>(run),
                       reinterpret_cast<LPARAM>(data))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void runEventLoop() {
  while (anyWindowShown() && handleNextMessage()) {
  }
}

void runEventLoopUntil(const std::function<bool()>& done) {
  while (!done() && handleNextMessage()) {
  }
}

bool runEventLoopUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (!done()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) dispatch(message);
  }
  return true;
}

}  // namespace taliro::platform
