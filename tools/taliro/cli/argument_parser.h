#pragma once
// Command-line parsing every taliro command shares: long options with a value after a space or "=",
// short aliases, flags, "--" to end the options, and operands anywhere. Values are never echoed in
// an error (one of them may be a password).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace taliro::tools {

struct OptionSpec {
  std::string_view name;        // "--fps"
  std::string_view alias = {};  // "-o", or empty
  bool takesValue = true;
};

struct ParsedOption {
  std::string name;   // always the long name
  std::string value;  // empty for a flag
};

struct ParsedArguments {
  std::vector<ParsedOption> options;  // in the order given
  std::vector<std::string> operands;
};

Result<ParsedArguments> parseArguments(const std::vector<std::string>& arguments,
                                       std::span<const OptionSpec> known);

// True when -h or --help comes before any "--".
bool asksForHelp(const std::vector<std::string>& arguments);

// A whole number from low to high; the error names the option and the range.
Result<int> wholeNumber(std::string_view option, std::string_view text, int low, int high);
// A number of seconds such as 10 or 2.5, above 0 and at most high.
Result<double> seconds(std::string_view option, std::string_view text, double high);

}  // namespace taliro::tools
