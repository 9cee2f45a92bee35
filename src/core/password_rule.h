#pragma once
// The viewing password lets a recording be shown only to whoever types exactly the stored text: the two
// texts compare byte for byte, case-sensitive, each up to its first zero byte; an empty entry matches only
// an empty password. One rule for every front end that asks for it: the player takes the entry as the
// password window holds it (GBK), the tools as a user types it (UTF-8).
#include <string_view>

#include "platform/gbk.h"

namespace taliro::core {

// stored: header field 3; entered: what the user typed, as GBK.
constexpr bool passwordMatches(std::string_view stored, std::string_view entered) {
  return platform::textOf(stored) == platform::textOf(entered);
}

// typed: UTF-8, from a terminal, a file or the toolkit's text field; a text with no GBK form matches
// nothing.
bool typedPasswordMatches(std::string_view stored, std::string_view typed);

}  // namespace taliro::core
