#include "lifecycle/fatal_report.h"

#include "platform/fatal.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "runtime/handler_dispatch.h"
#include "runtime/program_end.h"

namespace taliro::lifecycle {
namespace {

std::string withoutCarriageReturns(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c != '\r') shown.push_back(c);
  }
  return shown;
}

}  // namespace

std::string errorBoxText(std::string_view message, int errorNumber) {
  std::string text = "运行时出错!\r\n\r\n";
  if (errorNumber != 0) text += "错误代码：" + std::to_string(errorNumber) + "\r\n\r\n";
  if (!message.empty()) text += "错误信息：" + std::string(message) + "\r\n";
  return text;
}

void reportFatalFailure(std::string_view message, int errorNumber) {
  // Nothing of the program runs once the report is under way: a tick under the box must not fail again.
  runtime::stopDispatchingHandlers();
  platform::showMessageBox("错误", withoutCarriageReturns(errorBoxText(message, errorNumber)),
                           platform::BoxIcon::stop);
  runtime::withdrawEndHandler();
  runtime::endProgram(-1);
  // The end is already under way on the other thread; it ends this one with the process.
  platform::waitForProcessEnd();
}

void installFatalReport() {
  platform::setFatalReporter(reportFatalFailure);
}

}  // namespace taliro::lifecycle
