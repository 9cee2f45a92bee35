#pragma once
// The numbered run-time errors of the fatal report and their messages. The form runtime raises them; the
// core names them in the failures it returns, so front ends without the runtime can say the same.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace taliro::platform {

enum class RuntimeError : int {
  indexAboveRange = 1,
  indexBelowOne = 4,
  stackFault = 6,
};

// The message text of a numbered run-time error (UTF-8); empty for numbers outside the table.
const char* runtimeErrorMessage(int number);

// The rule of every one-based list: an index below 1 is tested first, then one above the count.
constexpr std::optional<RuntimeError> oneBasedIndexError(std::int64_t index, std::size_t count) {
  if (index < 1) return RuntimeError::indexBelowOne;
  if (static_cast<std::uint64_t>(index) > count) return RuntimeError::indexAboveRange;
  return std::nullopt;
}

}  // namespace taliro::platform
