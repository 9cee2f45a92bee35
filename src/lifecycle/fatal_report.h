#pragma once
// The fatal report: one fixed error box, then the end of the process with status −1.
#include <string>
#include <string_view>

namespace taliro::lifecycle {

// The box text: the headline, the error code line when the number is not 0, the message line when there
// is a message; lines end in CR LF.
std::string errorBoxText(std::string_view message, int errorNumber);

[[noreturn]] void reportFatalFailure(std::string_view message, int errorNumber);

// Routes every raiseFatal of the lower layers here.
void installFatalReport();

}  // namespace taliro::lifecycle
