/*
 * Converts the UTF-8 entry to GBK so that passwordMatches can compare it with the stored bytes.
 */
#include "core/password_rule.h"

#include <optional>
#include <string>

namespace taliro::core {

bool typedPasswordMatches(std::string_view stored, std::string_view typed) {
  const std::optional<std::string> entered = platform::utf8ToGbk(typed);
  return entered && passwordMatches(stored, *entered);
}

}  // namespace taliro::core
