#include <windows.h>

#include <vector>

#include "platform/toolkit.h"
#include "platform/win32/ui_messages.h"
#include "platform/win32/wide_text.h"

namespace taliro::platform {

int popUpMenu(const std::vector<std::string>& captionsUtf8, int screenX, int screenY) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return -1;
  bool anyItem = false;
  for (std::size_t i = 0; i < captionsUtf8.size(); ++i) {
    if (captionsUtf8[i] == "-") {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // Item numbers start at 1: TrackPopupMenu returns 0 when nothing was chosen.
    AppendMenuW(menu, MF_STRING, i + 1, widen(captionsUtf8[i]).c_str());
    anyItem = true;
  }
  int chosen = -1;
  if (anyItem) {
    HWND owner = GetActiveWindow();
    if (owner == nullptr) owner = uiMessageWindow();
    // Without the owner in front, the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    const BOOL item = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                     screenX, screenY, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
    chosen = item - 1;
  }
  DestroyMenu(menu);
  return chosen;
}

}  // namespace taliro::platform
