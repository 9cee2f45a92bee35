#pragma once
// The lowest entry of the fatal report. Every layer may raise a fatal failure through raiseFatal; the
// program's lifecycle installs the reporter that shows the error box and ends the process. Until one is
// installed (tests, tools) the failure is printed and the process exits with status 255.
#include <string>
#include <string_view>

namespace taliro::platform {

// The message is UTF-8: it only ever leaves for the message box.
using FatalReporter = void (*)(std::string_view message, int errorNumber);

void setFatalReporter(FatalReporter reporter);

[[noreturn]] void raiseFatal(std::string_view message, int errorNumber);

}  // namespace taliro::platform

namespace taliro::platform {

// True from the moment a fatal failure is raised on any thread.
bool fatalReportUnderWay();

}  // namespace taliro::platform
