#include "taliro/cli/option_listing.h"

#include <algorithm>

namespace taliro::tools {
namespace {

constexpr std::size_t lineWidth = 78;
// Between the longest names and the help beside them; the help starts at minimumColumn at the earliest.
constexpr std::size_t columnGap = 4;
constexpr std::size_t minimumColumn = 20;

std::string namesOf(const OptionText& option) {
  std::string names = "  ";
  if (!option.alias.empty()) names += std::string(option.alias) + ", ";
  names += option.name;
  if (!option.value.empty()) names += " " + std::string(option.value);
  return names;
}

std::size_t helpColumn(const OptionListing& listing) {
  std::size_t longest = minimumColumn - columnGap;
  for (const OptionTextGroup& group : listing.groups) {
    for (const OptionText& option : group.options) longest = std::max(longest, namesOf(option).size());
  }
  return longest + columnGap;
}

// Characters, not bytes: a UTF-8 continuation byte takes no column of its own.
std::size_t columnsOf(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// The words of text in lines that start at column and end by lineWidth; a word longer than a line stands
// alone on its line.
std::string wrapped(std::string_view text, std::size_t column) {
  std::string lines;
  std::size_t lineLength = column;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (word.empty()) continue;
    const bool first = lines.empty();
    if (!first && lineLength + 1 + columnsOf(word) > lineWidth) {
      lines += "\n" + std::string(column, ' ');
      lineLength = column;
    } else if (!first) {
      lines += ' ';
      ++lineLength;
    }
    lines += word;
    lineLength += columnsOf(word);
  }
  return lines;
}

std::string fieldOrDash(std::string_view field) {
  return field.empty() ? "-" : std::string(field);
}

}  // namespace

std::string helpText(const OptionListing& listing) {
  const std::size_t column = helpColumn(listing);
  std::string text(listing.usage);
  for (const OptionTextGroup& group : listing.groups) {
    text += std::string(group.heading) + "\n";
    for (const OptionText& option : group.options) {
      const std::string names = namesOf(option);
      text += names + std::string(column - names.size(), ' ') + wrapped(option.help, column) + "\n";
    }
    if (&group != &listing.groups.back()) text += "\n";
  }
  if (!listing.notes.empty()) text += "\n" + std::string(listing.notes);
  return text;
}

std::string completionLines(const OptionListing& listing) {
  std::string lines;
  for (const OptionTextGroup& group : listing.groups) {
    for (const OptionText& option : group.options) {
      lines += std::string(option.name) + " " + fieldOrDash(option.alias) + " " + fieldOrDash(option.value);
      if (option.choices != nullptr) {
        for (std::string_view choice : option.choices()) lines += " " + std::string(choice);
      }
      lines += "\n";
    }
  }
  return lines;
}

}  // namespace taliro::tools
