#include "platform/default_handler.h"

#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include "platform/gbk.h"
#include "platform/win32/wide_text.h"

namespace taliro::platform {

bool openWithDefaultHandler(std::string_view gbkAddress) {
  const std::optional<std::string> address = webAddressToOpen(gbkToUtf8(gbkAddress));
  if (!address) return false;
  // The address is the file to open, with no parameters: the shell gives it to the browser.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", widen(*address).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace taliro::platform
