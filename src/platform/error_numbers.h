#pragma once
// The numbered run-time errors of the fatal report and their messages. The form runtime raises them; the
// core names them in the failures it returns, so front ends without the runtime can say the same.
namespace taliro::platform {

enum class RuntimeError : int {
  indexAboveRange = 1,
  indexBelowOne = 4,
  stackFault = 6,
};

// The message text of a numbered run-time error (UTF-8); empty for numbers outside the table.
const char* runtimeErrorMessage(int number);

}  // namespace taliro::platform
