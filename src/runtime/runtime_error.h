#pragma once
// The numbered run-time errors and the un-numbered fatal messages of the form runtime. All of them end
// in the fatal report; none returns.
#include <string>

#include "platform/error_numbers.h"

namespace taliro::runtime {

using platform::RuntimeError;
using platform::runtimeErrorMessage;

[[noreturn]] void raiseRuntimeError(RuntimeError error);

// Un-numbered fatal messages, reported with error number 0.
namespace fatal_message {
inline constexpr const char* startWindowNotLoaded = "载入启动窗口失败";
inline constexpr const char* unitWindowNotLoaded = "未载入欲访问窗口组件所在的窗口";
inline constexpr const char* controlNotCreated = "指定窗口尚未载入";
inline constexpr const char* windowOrUnitMissing = "指定窗口或窗口组件不存在或尚未载入";
inline constexpr const char* remainderByZero = "不能求余数于零";
}  // namespace fatal_message

std::string allocationFailureMessage(long long requestedBytes);
std::string exportMissingMessage(const std::string& library, const std::string& exportName);
std::string exportMissingAnywhereMessage(const std::string& exportName);

[[noreturn]] void raiseFatalMessage(const std::string& message);
[[noreturn]] void raiseAllocationFailure(long long requestedBytes);

}  // namespace taliro::runtime
