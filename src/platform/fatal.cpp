/*
 * Marks a fatal failure as under way, passes it to the installed reporter, and prints it and exits
 * if there is none or it returns.
 */
#include "platform/fatal.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace taliro::platform {
namespace {

std::atomic<FatalReporter> installedReporter{nullptr};
std::atomic<bool> underWay{false};

}  // namespace

void setFatalReporter(FatalReporter reporter) {
  installedReporter.store(reporter);
}

bool fatalReportUnderWay() {
  return underWay.load();
}

void raiseFatal(std::string_view message, int errorNumber) {
  // Set before the reporter runs, so code it calls already sees the flag.
  underWay.store(true);
  if (FatalReporter reporter = installedReporter.load()) {
    reporter(message, errorNumber);
  }
  std::fprintf(stderr, "fatal failure %d: %.*s\n", errorNumber, static_cast<int>(message.size()),
               message.data());
  _exit(255);
}

}  // namespace taliro::platform
