#pragma once
// Text is GBK bytes that end at the first zero byte; a byte-set is any byte string. Both are plain
// std::string when owned. Recording data stay in the memory map and are handled as views (ByteView).
#include <string>
#include <string_view>

#include "platform/gbk.h"

namespace taliro::runtime {

using Text = std::string;
using ByteView = std::string_view;
using platform::textOf;

}  // namespace taliro::runtime
