#include "runtime/runtime_error.h"

#include "platform/fatal.h"

namespace taliro::runtime {
namespace {

struct NumberedError {
  int number;
  const char* message;
};

constexpr NumberedError numberedErrors[] = {
    {1, "数组成员引用下标超出定义范围"},
    {4, "数组成员引用下标必须大于等于1"},
    {6, "调用DLL命令后发现堆栈错误"},
};

}  // namespace

const char* runtimeErrorMessage(int number) {
  for (const auto& entry : numberedErrors) {
    if (entry.number == number) return entry.message;
  }
  return "";
}

void raiseRuntimeError(RuntimeError error) {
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
  raiseFatalMessage(allocationFailureMessage(requestedBytes));
}

}  // namespace taliro::runtime
