/*
 * Splits a command line into options and operands against a table of known options, and checks
 * numeric values. parseArguments() stores the long name even when the alias was typed, so callers
 * compare one spelling. Values stay text there; wholeNumber() and seconds() turn them into numbers
 * and refuse what is out of range.
 */
#include "taliro/cli/argument_parser.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace taliro::tools {
namespace {

const OptionSpec* find(std::span<const OptionSpec> known, std::string_view name) {
  for (const OptionSpec& option : known) {
    if (option.name == name || (!option.alias.empty() && option.alias == name)) return &option;
  }
  return nullptr;
}

// to_string gives six decimals: 2.5 comes as 2.500000 and is cut to 2.5, 10 comes as 10.000000 and
// is cut to 10. The point stops the loop, so the zero of 10 stays.
std::string numberText(double value) {
  std::string text = std::to_string(value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

Result<ParsedArguments> parseArguments(const std::vector<std::string>& arguments,
                                       std::span<const OptionSpec> known) {
  ParsedArguments parsed;
  bool onlyOperands = false;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (onlyOperands || argument == "-" || !argument.starts_with("-")) {
      parsed.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyOperands = true;
      continue;
    }
    // "--name=value"; the value part is never echoed.
    const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
    // "--fps=30" is split at index 5 into --fps and 30. Without "=" equals is npos and substr()
    // takes the whole argument.
    const std::string name = argument.substr(0, equals);
    const OptionSpec* option = find(known, name);
    if (option == nullptr) return makeError("unknown option " + name);
    if (!option->takesValue) {
      if (equals != std::string::npos) return makeError(std::string(option->name) + " takes no value");
      parsed.options.push_back({std::string(option->name), {}});
      continue;
    }
    if (equals != std::string::npos) {
      parsed.options.push_back({std::string(option->name), argument.substr(equals + 1)});
      continue;
    }
    if (at + 1 >= arguments.size()) return makeError(std::string(option->name) + " needs a value");
    // The next argument is the value whatever it looks like, even with a leading "-"; ++at keeps
    // the loop from reading it again.
    parsed.options.push_back({std::string(option->name), arguments[++at]});
  }
  return parsed;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") return false;
    if (argument == "-h" || argument == "--help") return true;
  }
  return false;
}

Result<int> wholeNumber(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so 30fps is caught by end, and a
  // number too big for int by error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return makeError(std::string(option) + " needs a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  }
  return value;
}

Result<double> seconds(std::string_view option, std::string_view text, double high) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads inf and nan; nan would pass both comparisons, so isfinite() has to
  // refuse it.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value <= 0 || value > high) {
    return makeError(std::string(option) + " needs a number of seconds above 0 and at most " +
                     numberText(high));
  }
  return value;
}

}  // namespace taliro::tools
