#pragma once
// Turns the fatal report into an exception inside a test, so a rule that must fail can be checked in
// process: EXPECT_THROW(..., taliro::test::FatalFailure) and the fields say which failure it was.
#include <string>
#include <string_view>

#include "platform/fatal.h"

namespace taliro::test {

struct FatalFailure {
  std::string message;
  int errorNumber;
};

[[noreturn]] inline void throwFatalFailure(std::string_view message, int errorNumber) {
  throw FatalFailure{std::string(message), errorNumber};
}

inline void captureFatalFailures() {
  platform::setFatalReporter(throwFatalFailure);
}

}  // namespace taliro::test
