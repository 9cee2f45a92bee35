// Each command's option table against what a user meets: every option in it is accepted by the command,
// listed in its --help and offered by the bash completion, with its choices; and the help it makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/child_process.h"
#include "support/command_run.h"
#include "support/recording_files.h"
#include "taliro/cli/option_listing.h"
#include "taliro/commands.h"

namespace taliro::tools {
namespace {

using test::CommandRun;
using test::runInProcess;

// Flattens the groups into one list in table order. That order matters later, because the names a
// completion offers are compared as one string.
std::vector<OptionText> optionsOf(const Command& command) {
  std::vector<OptionText> options;
  for (const OptionTextGroup& group : command.options().groups) {
    options.insert(options.end(), group.options.begin(), group.options.end());
  }
  return options;
}

// The line of the help that starts with the option's names and value, its help beside them.
bool listedInHelp(const std::string& help, const OptionText& option) {
  // The leading line break and two spaces pin the match to the start of a line, and the two
  // trailing spaces make the value end there. For --output with -o and OUT the text sought is a
  // line starting "  -o, --output OUT  ", so a name that is only the beginning of a longer one
  // does not match.
  std::string names = "\n  ";
  if (!option.alias.empty()) names += std::string(option.alias) + ", ";
  names += std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value)) + "  ";
  return help.find(names) != std::string::npos;
}

// Puts one space between words, as "${COMPREPLY[*]}" does in the script, so that both sides
// compare as plain strings.
std::string joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::string_view word : words) text += (text.empty() ? "" : " ") + std::string(word);
  return text;
}

// What the completion offers, one "WORDS -> OFFERS" line for each list of words typed (the last one
// being completed), from one bash.
std::vector<std::string> completionOffers(const std::vector<std::vector<std::string>>& typed) {
  // The folder of the tool under test goes first in PATH, so a taliro looked up by name is that
  // one. COMP_CWORD is the index of the last word: for taliro, info and "-" it is 2.
  std::string script =
      "PATH='" + std::filesystem::path(TALIRO_TOOL_PATH).parent_path().string() +
      "':$PATH; source '" TALIRO_COMPLETION_SCRIPT
      "'\n"
      R"(offers() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _taliro; echo "${COMPREPLY[*]}"; })"
      "\n";
  for (const std::vector<std::string>& words : typed) {
    script += "offers";
    // Single quotes keep an empty word as a word of its own, which is how "nothing typed yet"
    // reaches the completion. No word may contain a single quote itself.
    for (const std::string& word : words) script += " '" + word + "'";
    script += "\n";
  }
  const std::string path = test::makeTemporaryFolder() + "/offers.bash";
  std::ofstream(path) << script;
  // Errors are merged into the output, so a complaint from bash appears as an extra line and
  // upsets the line count the caller checks.
  std::istringstream output(test::commandOutput("bash '" + path + "' 2>&1"));
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  return lines;
}

TEST(OptionTables, EveryOptionIsAcceptedListedInTheHelpAndOfferedByTheCompletion) {
  // What the completion is to offer for the words typed: every name after "-", the choices after an
  // option that has them.
  std::vector<std::vector<std::string>> typed;
  // Runs parallel to typed: each push to one is matched by a push to the other, and the offers
  // come back in the same order.
  std::vector<std::string> expected;
  for (const Command& command : commands()) {
    const std::string name(command.name);
    const std::string help = runInProcess({name, "--help"}).out;
    std::string names;
    std::set<std::string_view> spellings;
    for (const OptionText& option : optionsOf(command)) {
      SCOPED_TRACE(name + " " + std::string(option.name));
      // Names and aliases share one set, so an alias that repeats another option's name in the
      // same command fails too.
      EXPECT_TRUE(spellings.insert(option.name).second) << "a second row of the same name";
      EXPECT_TRUE(option.alias.empty() || spellings.insert(option.alias).second) << option.alias;
      EXPECT_TRUE(listedInHelp(help, option)) << help;
      // Parsed, and the unknown option after it refused: nothing runs.
      const std::string value = option.choices ? std::string(option.choices().front()) : "1";
      for (std::string_view spelling : {option.name, option.alias}) {
        if (spelling.empty()) continue;
        std::vector<std::string> arguments = {name, std::string(spelling)};
        if (!option.value.empty()) arguments.push_back(value);
        arguments.push_back("--no-such-option");
        const CommandRun parsed = runInProcess(arguments);
        // Status 0 allows for an option that ends the run successfully by itself, before the
        // unknown one is refused.
        EXPECT_TRUE(parsed.status == 0 ||
                    parsed.err.find("unknown option --no-such-option") != std::string::npos)
            << parsed.err;
        names += (names.empty() ? "" : " ") + std::string(spelling);
      }
      if (option.choices) {
        // The empty last word asks for what may follow the option, here its choices.
        typed.push_back({"taliro", name, std::string(option.name), ""});
        expected.push_back(joined(option.choices()));
      }
    }
    typed.push_back({"taliro", name, "-"});
    expected.push_back(names);
  }
  const std::vector<std::string> offered = completionOffers(typed);
  // Has to stop the test on a mismatch, as the loop below indexes offered by the positions of
  // expected.
  ASSERT_EQ(offered.size(), expected.size());
  for (std::size_t at = 0; at < expected.size(); ++at) {
    std::string words;
    for (const std::string& word : typed[at]) words += word + " ";
    EXPECT_EQ(offered[at], expected[at]) << words;
  }
}

TEST(OptionTables, ListOptionsNeedsACommandItKnows) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--list-options"}, {"--list-options", "unpack"}}) {
    const CommandRun refused = runInProcess(arguments);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "taliro: --list-options needs one COMMAND; try taliro --help\n");
  }
  // Each line gives name, alias and value, with "-" holding the place of a missing one.
  EXPECT_EQ(runInProcess({"--list-options", "info"}).out, "--json - -\n--check-tiles - -\n--help -h -\n");
}

TEST(OptionListing, WrapsEachHelpBesideTheNamesUnderItsGroup) {
  const auto choices = [] { return std::vector<std::string_view>{"linux", "windows"}; };
  // The caption's four Chinese characters take twelve bytes, so a wrap that counted bytes would
  // see its line as longer than it is shown. The target's help is one long word that cannot be
  // broken.
  const OptionListing listing = {
      .usage = "Usage: x\n\n",
      .groups = {{"First:",
                  {{"--output", "-o", "OUT", "where to write"},
                   {"--caption", "", "TEXT",
                    "caption written on every frame, \xe6\xbc\x94\xe7\xa4\xba\xe6\xbc\x94\xe7\xa4\xba of it "
                    "counted as four columns, however many bytes"}}},
                 {"Second:",
                  {{"--target", "", "SYSTEM",
                    "a-word-longer-than-any-line-is-left-whole-on-a-line-of-its-own", choices}}}},
      .notes = "Notes.\n",
  };
  // Help texts of both groups start at the same column, although the names differ in length, and a
  // wrapped line continues at that column.
  EXPECT_EQ(helpText(listing),
            "Usage: x\n\n"
            "First:\n"
            "  -o, --output OUT    where to write\n"
            "  --caption TEXT      caption written on every frame, "
            "\xe6\xbc\x94\xe7\xa4\xba\xe6\xbc\x94\xe7\xa4\xba of it counted as\n"
            "                      four columns, however many bytes\n"
            "\n"
            "Second:\n"
            "  --target SYSTEM     a-word-longer-than-any-line-is-left-whole-on-a-line-of-its-own\n"
            "\n"
            "Notes.\n");
  // Only names, values and choices are given here; usage, group titles, help texts and notes are
  // left out. Choices follow the three fixed fields.
  EXPECT_EQ(completionLines(listing), "--output -o OUT\n--caption - TEXT\n--target - SYSTEM linux windows\n");
}

}  // namespace
}  // namespace taliro::tools
