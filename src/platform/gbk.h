#pragma once
// GBK (code page 936) is the program's text inside; UTF-8 is what the toolkit, the font renderer and the
// desktop speak. Conversion happens only at those borders. Bytes that do not convert are replaced by "?"
// so a broken recording text can never stop a window from showing.
#include <optional>
#include <string>
#include <string_view>

namespace taliro::platform {

std::string gbkToUtf8(std::string_view gbk);

// Source literals and user input are UTF-8; nullopt when the text holds a character GBK cannot hold.
std::optional<std::string> utf8ToGbk(std::string_view utf8);

// For texts that are known to convert (the program's own literals).
std::string gbk(std::string_view utf8);

// The text held in some bytes: everything before the first zero byte.
constexpr std::string_view textOf(std::string_view bytes) {
  const auto end = bytes.find('\0');
  return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

}  // namespace taliro::platform
