#include "platform/toolkit_fonts.h"

#include "platform/win32/native_controls.h"

namespace taliro::platform {
namespace {

HFONT sharedFont = nullptr;

}  // namespace

// The controls speak Chinese: 宋体 at 9 points, the desktop's own size for dialog text.
void prepareToolkit() {
  if (sharedFont != nullptr) return;
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  sharedFont = CreateFontW(-MulDiv(9, dotsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, L"宋体");
}

HFONT controlFont() {
  return sharedFont != nullptr ? sharedFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace taliro::platform
