/*
 * Looks up the message of a run-time error number in a fixed table of string literals, so the
 * returned pointer stays valid throughout the run.
 */
#include "platform/error_numbers.h"

namespace taliro::platform {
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

}  // namespace taliro::platform
