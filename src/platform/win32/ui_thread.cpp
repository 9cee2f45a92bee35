#include "platform/ui_thread.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/win32/ui_messages.h"

namespace taliro::platform {
namespace {

std::thread::id uiThreadId;
std::atomic<int> threadsWaitingForUi{0};
HWND messageWindow = nullptr;

struct HandedOverWork {
  const std::function<void()>* work;
  std::promise<void> finished;
};

LRESULT CALLBACK messageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != runWorkMessage) return DefWindowProcW(window, message, wParam, lParam);
  if (wParam != 0) {
    std::unique_ptr<std::function<void()>> work(reinterpret_cast<std::function<void()>*>(lParam));
    (*work)();
  } else {
    auto* handover = reinterpret_cast<HandedOverWork*>(lParam);
    (*handover->work)();
    handover->finished.set_value();
  }
  return 0;
}

// The message queue is bounded; when it is full, wait for the UI thread to drain it.
void post(WPARAM posted, void* work) {
  while (!PostMessageW(messageWindow, runWorkMessage, posted, reinterpret_cast<LPARAM>(work))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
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

void initUiThread() {
  uiThreadId = std::this_thread::get_id();
  WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW),
                          .lpfnWndProc = messageWindowProcedure,
                          .hInstance = GetModuleHandleW(nullptr),
                          .lpszClassName = L"TaliroUiThread"};
  RegisterClassExW(&windowClass);
  messageWindow = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
}

bool isUiThread() {
  return std::this_thread::get_id() == uiThreadId;
}

void runOnUiThread(const std::function<void()>& work) {
  if (isUiThread()) {
    work();
    return;
  }
  HandedOverWork handover{&work, {}};
  std::future<void> finished = handover.finished.get_future();
  ++threadsWaitingForUi;
  post(0, &handover);
  finished.wait();
  --threadsWaitingForUi;
}

bool anotherThreadWaitsForUi() {
  return threadsWaitingForUi.load() > 0;
}

void postToUiThread(std::function<void()> work) {
  post(1, new std::function<void()>(std::move(work)));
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
