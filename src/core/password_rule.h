#pragma once
// The viewing password lets a recording be shown only to whoever types exactly the stored text: the two
// texts compare byte for byte, case-sensitive, each up to its first zero byte; an empty entry matches only
// an empty password. One rule for every front end that asks for it.
#include <string_view>

#include "platform/gbk.h"

namespace taliro::core {

// stored: header field 3; entered: what the user typed, as GBK.
constexpr bool passwordMatches(std::string_view stored, std::string_view entered) {
  return platform::textOf(stored) == platform::textOf(entered);
}

}  // namespace taliro::core
