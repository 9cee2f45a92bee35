/*
 * Words the fatal messages and passes them to the platform's fatal report, with the error's number
 * or with 0 where there is none.
 */
#include "runtime/runtime_error.h"

#include "platform/fatal.h"

namespace taliro::runtime {
void raiseRuntimeError(RuntimeError error) {
  // The enum's value both selects the message and goes along as the report's number.
  const int number = static_cast<int>(error);
  platform::raiseFatal(runtimeErrorMessage(number), number);
}

std::string allocationFailureMessage(long long requestedBytes) {
  return "分配 " + std::to_string(requestedBytes) + " 字节内存失败!";
}

std::string exportMissingMessage(const std::string& library, const std::string& exportName) {
  return "无法找到指定DLL库文件“" + library + "”中的输出命令“" + exportName + "”";
}

std::string exportMissingAnywhereMessage(const std::string& exportName) {
  return "无法找到指定DLL库文件中的输出命令“" + exportName + "”";
}

void raiseFatalMessage(const std::string& message) {
  platform::raiseFatal(message, 0);
}

void raiseAllocationFailure(long long requestedBytes) {
  // Takes the unnumbered path, so a failed allocation is reported with 0.
  raiseFatalMessage(allocationFailureMessage(requestedBytes));
}

}  // namespace taliro::runtime
