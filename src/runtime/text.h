#pragma once
// Text is GBK bytes that end at the first zero byte; a byte-set is any byte string. Both are plain
// std::string when owned. Recording data stay in the memory map and are handled as views (ByteView).
#include <string>
#include <string_view>

namespace taliro::runtime {

using Text = std::string;
using ByteView = std::string_view;

// The text held in some bytes: everything before the first zero byte.
constexpr std::string_view textOf(ByteView bytes) {
  const auto end = bytes.find('\0');
  return end == ByteView::npos ? bytes : bytes.substr(0, end);
}

}  // namespace taliro::runtime
