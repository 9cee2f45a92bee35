#include "platform/fatal.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace taliro::platform {
namespace {

std::atomic<FatalReporter> installedReporter{nullptr};

}  // namespace

void setFatalReporter(FatalReporter reporter) { installedReporter.store(reporter); }

void raiseFatal(std::string_view message, int errorNumber) {
  if (FatalReporter reporter = installedReporter.load()) {
    reporter(message, errorNumber);
  }
  std::fprintf(stderr, "fatal failure %d: %.*s\n", errorNumber, static_cast<int>(message.size()),
               message.data());
  _exit(255);
}

}  // namespace taliro::platform
