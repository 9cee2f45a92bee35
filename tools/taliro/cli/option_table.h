#pragma once
// A command's options as one table, a row per option: its names, its value's placeholder, its help and
// what it sets in the command's Options. The parser, `--help` and the shell completion are all made from
// the table, so an option is added by adding its row.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/argument_parser.h"
#include "taliro/cli/option_listing.h"

namespace taliro::tools {

template <class Options>
struct Option {
  std::string_view name;   // "--fps"
  std::string_view alias;  // "-o", or empty
  std::string_view value;  // the value's placeholder ("N"), empty for a flag
  std::string_view help;
  // Takes the option (its value, if any, as given) into options; an error when the value is bad.
  std::optional<Error> (*apply)(const ParsedOption& option, Options& options);
  std::vector<std::string_view> (*choices)() = nullptr;  // the only values it takes, for completion
};

template <class Options>
struct OptionGroup {
  std::string_view heading;  // "Options:"
  std::span<const Option<Options>> options;
};

template <class Options>
struct OptionTable {
  std::string_view usage;  // the usage lines and what the command does, ending in an empty line
  std::span<const OptionGroup<Options>> groups;
  std::string_view notes = {};  // after the options
};

// What the rows of most options set.

// The value as given, into a text field.
template <auto field, class Options>
std::optional<Error> storeValue(const ParsedOption& option, Options& options) {
  options.*field = option.value;
  return std::nullopt;
}

template <auto field, class Options>
std::optional<Error> switchOn(const ParsedOption&, Options& options) {
  options.*field = true;
  return std::nullopt;
}

template <auto field, class Options>
std::optional<Error> switchOff(const ParsedOption&, Options& options) {
  options.*field = false;
  return std::nullopt;
}

// A whole number from low to high; the error names the option and the range.
template <auto field, int low, int high, class Options>
std::optional<Error> storeWholeNumber(const ParsedOption& option, Options& options) {
  auto number = wholeNumber(option.name, option.value, low, high);
  if (!number) return number.error();
  options.*field = *number;
  return std::nullopt;
}

// The value read by read(option name, value), which gives a Result.
template <auto field, auto read, class Options>
std::optional<Error> readValue(const ParsedOption& option, Options& options) {
  auto value = read(option.name, option.value);
  if (!value) return value.error();
  options.*field = std::move(*value);
  return std::nullopt;
}

// A row's apply that sets a part of Options several commands share, through the part's own setter.
template <auto setter, class Options>
std::optional<Error> intoShared(const ParsedOption& option, Options& options) {
  return setter(option, options);
}

template <class Options>
std::vector<OptionSpec> optionSpecsOf(const OptionTable<Options>& table) {
  std::vector<OptionSpec> specs;
  for (const OptionGroup<Options>& group : table.groups) {
    for (const Option<Options>& option : group.options) {
      specs.push_back({option.name, option.alias, !option.value.empty()});
    }
  }
  return specs;
}

template <class Options>
Result<ParsedArguments> parseArguments(const std::vector<std::string>& arguments,
                                       const OptionTable<Options>& table) {
  return parseArguments(arguments, optionSpecsOf(table));
}

// Each option through its row, in the order given; the first error stops.
template <class Options>
std::optional<Error> applyOptions(const std::vector<ParsedOption>& given, const OptionTable<Options>& table,
                                  Options& options) {
  for (const ParsedOption& option : given) {
    for (const OptionGroup<Options>& group : table.groups) {
      for (const Option<Options>& row : group.options) {
        if (row.name != option.name) continue;
        if (auto error = row.apply(option, options)) return error;
      }
    }
  }
  return std::nullopt;
}

// The arguments parsed and every option applied to options; gives the operands.
template <class Options>
Result<std::vector<std::string>> parseOptions(const std::vector<std::string>& arguments,
                                              const OptionTable<Options>& table, Options& options) {
  auto parsed = parseArguments(arguments, table);
  if (!parsed) return parsed.error();
  if (auto error = applyOptions(parsed->options, table, options)) return *error;
  return std::move(parsed->operands);
}

// The table without what its options set, --help last.
template <class Options>
OptionListing listingOf(const OptionTable<Options>& table) {
  OptionListing listing{.usage = table.usage, .notes = table.notes};
  for (const OptionGroup<Options>& group : table.groups) {
    OptionTextGroup& texts = listing.groups.emplace_back(OptionTextGroup{group.heading, {}});
    for (const Option<Options>& option : group.options) {
      texts.options.push_back({option.name, option.alias, option.value, option.help, option.choices});
    }
  }
  listing.groups.back().options.push_back(helpOption);
  return listing;
}

}  // namespace taliro::tools
