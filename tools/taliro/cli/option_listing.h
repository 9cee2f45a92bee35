#pragma once
// What a command's options say, whatever they set: the words its `--help` is written from and the lines
// the shell completion reads. An option table (option_table.h) gives its command's listing.
#include <string>
#include <string_view>
#include <vector>

namespace taliro::tools {

struct OptionText {
  std::string_view name;                                 // "--fps"
  std::string_view alias;                                // "-o", or empty
  std::string_view value;                                // the value's placeholder ("N"), empty for a flag
  std::string_view help;                                 // one paragraph, wrapped when the help is written
  std::vector<std::string_view> (*choices)() = nullptr;  // the only values it takes, for completion
};

struct OptionTextGroup {
  std::string_view heading;  // "Options:"
  std::vector<OptionText> options;
};

struct OptionListing {
  std::string_view usage;  // the usage lines and what the command does, ending in an empty line
  std::vector<OptionTextGroup> groups;
  std::string_view notes;  // after the options, or empty
};

// -h, --help: answered before any option is parsed, listed at the end of every command's options.
inline constexpr OptionText helpOption = {"--help", "-h", "", "show this help"};

// The usage, each group under its heading with every option's help wrapped beside its names, and the
// notes.
std::string helpText(const OptionListing& listing);

// One line per option for the completion: "NAME ALIAS VALUE CHOICE...", "-" for an empty field.
std::string completionLines(const OptionListing& listing);

}  // namespace taliro::tools
