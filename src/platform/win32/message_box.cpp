#include "platform/message_box.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace taliro::platform {

// The system's box runs its own message loop on the calling thread: the UI thread goes on drawing and
// ticking while a worker waits in it, and a box on the UI thread keeps the program's windows from input.
void showMessageBox(std::string_view titleUtf8, std::string_view textUtf8, BoxIcon icon) {
  const UINT iconStyle = icon == BoxIcon::stop ? MB_ICONSTOP : MB_ICONINFORMATION;
  MessageBoxW(nullptr, widen(textUtf8).c_str(), widen(titleUtf8).c_str(),
              MB_OK | iconStyle | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace taliro::platform
