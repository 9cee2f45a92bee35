#pragma once
// What the Win32 files of the platform share: the UI thread's hidden message window, the messages the
// program posts to itself, and the state of the modifier keys.
#include <windows.h>

#include "platform/toolkit.h"

namespace taliro::platform {

// Work handed to the UI thread: lParam is a std::function<void()>*, which the receiver deletes when
// wParam is non-zero (posted) and leaves to the sender otherwise (waited for).
inline constexpr UINT runWorkMessage = WM_APP + 1;
// Sent to a top-level window when Esc is pressed in it or in one of its controls.
inline constexpr UINT escapePressedMessage = WM_APP + 2;

// The message-only window of the UI thread, made by initUiThread.
HWND uiMessageWindow();

inline Modifiers keyboardModifiers() {
  return {.ctrl = GetKeyState(VK_CONTROL) < 0,
          .shift = GetKeyState(VK_SHIFT) < 0,
          .alt = GetKeyState(VK_MENU) < 0};
}

}  // namespace taliro::platform
