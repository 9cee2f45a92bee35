/*
 * Picks the command named by the first argument and runs it with the remaining ones. A single
 * table, returned by commands(), serves the lookup, the general help and the completion listing,
 * so a command added there appears in all three. Help, --list-options and --version are answered
 * before the table is searched.
 */
#include "taliro/commands.h"

#include <algorithm>

#include "taliro/cli/argument_parser.h"
#include "taliro/cli/exit_status.h"
#include "taliro/edit/edit_command.h"
#include "taliro/export/export_command.h"
#include "taliro/info/info_command.h"
#include "taliro/pack/pack_command.h"
#include "taliro/record/record_command.h"
#include "taliro/recover/recover_command.h"
#include "taliro/view/window/view_command.h"

namespace taliro::tools {
namespace {

// The pointer leads into the static table of commands(), so it stays valid until the program ends;
// an unknown name gives nullptr.
const Command* find(std::string_view name) {
  for (const Command& command : commands()) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// "taliro --list-options COMMAND": the lines the shell completion reads.
int listOptions(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // arguments[0] is --list-options itself, so two arguments mean exactly one name. A missing,
  // surplus or unknown name all end in the same message.
  const Command* command = arguments.size() == 2 ? find(arguments[1]) : nullptr;
  if (command == nullptr) {
    err << "taliro: --list-options needs one COMMAND; try taliro --help\n";
    return exitFailure;
  }
  out << completionLines(command->options());
  return exitSuccess;
}

// "taliro --version": the name and the version the project is built as.
int printVersion(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 1) {
    err << "taliro: --version takes nothing after it; try taliro --help\n";
    return exitFailure;
  }
  out << "taliro " TALIRO_VERSION "\n";
  return exitSuccess;
}

}  // namespace

std::span<const Command> commands() {
  // Static because the span and the pointers from find refer to it after the return. It is filled
  // on the first call, not at program start, when the constants of other source files might not be
  // initialised yet.
  static const Command table[] = {editCommand,   exportCommand,  infoCommand, packCommand,
                                  recordCommand, recoverCommand, viewCommand};
  return table;
}

std::string taliroHelp() {
  std::string text =
      "Usage: taliro COMMAND [OPTIONS]\n\n"
      "The companion command line of the Taliro player. A recording is one\n"
      "executable file: the player followed by the recorded frames.\n\n"
      "Commands:\n";
  std::size_t longest = 0;
  for (const Command& command : commands()) longest = std::max(longest, command.name.size());
  for (const Command& command : commands()) {
    // Pads the names so that the summaries line up: with a longest name of 7 letters, "edit" gets
    // 7 + 2 - 4 = 5 spaces, and the longest itself gets 2.
    text += "  " + std::string(command.name) + std::string(longest + 2 - command.name.size(), ' ') +
            std::string(command.summary) + "\n";
  }
  text +=
      "\nRun \"taliro COMMAND --help\" for the options of a command; \"taliro --list-options\n"
      "COMMAND\" lists them one a line, with their values, for shell completion; \"taliro\n"
      "--version\" prints the version.\n";
  return text;
}

int runTaliro(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              bool errIsTerminal) {
  // The test for no arguments comes first, as arguments[0] exists only after it. Help that was
  // asked for goes to out as a success; a bare "taliro" gets the same text on err and a failure
  // status.
  if (arguments.empty() || arguments[0] == "-h" || arguments[0] == "--help") {
    (arguments.empty() ? err : out) << taliroHelp();
    return arguments.empty() ? exitFailure : exitSuccess;
  }
  if (arguments[0] == "--list-options") return listOptions(arguments, out, err);
  if (arguments[0] == "--version") return printVersion(arguments, out, err);
  const Command* command = find(arguments[0]);
  if (command == nullptr) {
    err << "taliro: unknown command \"" << arguments[0] << "\"; try taliro --help\n";
    return exitFailure;
  }
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  // Answered before the command parses anything, so help needs neither a file nor an output path.
  if (asksForHelp(rest)) {
    out << helpText(command->options());
    return exitSuccess;
  }
  return command->run(rest, CommandContext{out, err, errIsTerminal});
}

}  // namespace taliro::tools
