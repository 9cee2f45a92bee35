// GBK through code page 936, the system's own table for it.
#include "platform/gbk.h"

#include <windows.h>

#include <climits>

#include "platform/win32/wide_text.h"

namespace taliro::platform {
namespace {

constexpr UINT gbkCodePage = 936;

// The UTF-16 of bytes that must all convert; nullopt when any does not.
std::optional<std::wstring> strictlyWidened(std::string_view gbkText) {
  if (gbkText.empty()) return std::wstring();
  if (gbkText.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(gbkText.size());
  const int needed =
      MultiByteToWideChar(gbkCodePage, MB_ERR_INVALID_CHARS, gbkText.data(), length, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(gbkCodePage, MB_ERR_INVALID_CHARS, gbkText.data(), length, wide.data(), needed);
  return wide;
}

// Character by character: a byte from 0x81 on leads a two-byte character; what does not convert becomes
// "?" and the scan goes on at the next byte.
std::wstring leniently(std::string_view gbkText) {
  std::wstring wide;
  std::size_t at = 0;
  while (at < gbkText.size()) {
    const bool lead = static_cast<unsigned char>(gbkText[at]) >= 0x81 && at + 1 < gbkText.size();
    const std::size_t length = lead ? 2 : 1;
    if (const auto character = strictlyWidened(gbkText.substr(at, length))) {
      wide += *character;
      at += length;
    } else {
      wide += L'?';
      ++at;
    }
  }
  return wide;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbkText) {
  if (auto wide = strictlyWidened(gbkText)) return narrow(*wide);
  return narrow(leniently(gbkText));
}

std::optional<std::string> utf8ToGbk(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  if (utf8.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(utf8.size());
  const int wideLength = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(), wideLength);
  BOOL lossy = FALSE;
  const int needed = WideCharToMultiByte(gbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, nullptr,
                                         0, nullptr, &lossy);
  if (needed <= 0 || lossy) return std::nullopt;
  std::string gbkText(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(gbkCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), wideLength, gbkText.data(), needed,
                      nullptr, nullptr);
  return gbkText;
}

std::string gbk(std::string_view utf8) {
  return utf8ToGbk(utf8).value_or(std::string(utf8));
}

}  // namespace taliro::platform
