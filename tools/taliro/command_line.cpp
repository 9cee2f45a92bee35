/*
 * Runs the taliro command line, with pack as its one command, from the raw arguments to the exit
 * status. runTaliro() answers help requests first, then parsePackArguments() walks the arguments
 * once and fills a PackOptions, and pack() does the work from it. Along the walk ArgumentCursor
 * yields the arguments, splitInline() separates an attached value, and applyOption() stores it,
 * handing plain texts on to applyTextOption(). Parsing failures come back as Result errors and are
 * printed only in runTaliro(), which also picks the status.
 */
#include "taliro/command_line.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <utility>

namespace taliro::tools {
namespace {

constexpr int usageStatus = 2;
constexpr int failureStatus = 1;

constexpr std::string_view taliroHelpText =
    R"(Usage: taliro COMMAND [OPTIONS]

The companion command line of the Taliro player.

Commands:
  pack    turn frame pictures (or the built-in demo) into a recording: one
          executable file, the player followed by the recorded frames

Run "taliro pack --help" for the options of pack.
)";

constexpr std::string_view packHelpText =
    R"(Usage: taliro pack [OPTIONS] -o OUT FRAME...
       taliro pack [OPTIONS] -o OUT FOLDER
       taliro pack --demo [OPTIONS] -o OUT

Packs PNG or JPEG frame pictures into a recording. A folder stands for its
.png, .jpg and .jpeg files in natural name order (frame2 before frame10). All
frames must have the same size, at least 10x10 pixels. Each frame is cut into
a 10 by 10 grid of tiles; only the tiles that changed since the previous frame
are stored, as JPEG pictures. The output is the bare player followed by the
recording, written with mode 0755: start it to watch the recording.

Options:
  -o, --output OUT        the recording file to write (required)
  --demo                  pack a short animation drawn by the tool instead of
                          frame files (800x600, 50 frames at 10 fps)
  --fps N                 playback rate in frames per second, 1 to 1000
                          (default 10)
  --title TEXT            title of the player window (default: the player's
                          own name; "Taliro 演示" for --demo)
  --caption TEXT          caption written on every frame (default: none)
  --password TEXT         viewing password (default: none). It is stored in
                          the recording as plain text, and a command-line
                          argument can be seen by other users of the machine:
                          prefer --password-file
  --password-file FILE    read the viewing password from the first line of
                          FILE
  --address URL           web address opened when the player closes
                          (default: none)
  --pointer X,Y           pointer position for frames read from files
                          (default 0,0)
  --quality Q             JPEG quality of the tiles, 1 to 100 (default 85)
  --player PATH           the bare player (default: taliro-player beside
                          taliro); a player that already carries a recording
                          gives only its bare part
  -h, --help              show this help

Texts are given in UTF-8 and stored as GBK; a text GBK cannot hold, or one
that holds "|", "<lei>", "BBBB" or a zero byte, is refused.
)";

// Walks the arguments; an option's value is the next argument or follows "=".
class ArgumentCursor {
 public:
  // Keeps a reference, so the vector must outlive the cursor.
  explicit ArgumentCursor(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool done() const { return at_ >= arguments_.size(); }
  // Must not be called once done() is true, as the index is not checked.
  std::string next() { return arguments_[at_++]; }

  // An attached value wins over the next argument, even when it is empty: --title= gives an empty
  // title and consumes nothing more. The next argument is taken whatever it looks like, so in
  // "--title --demo" the title becomes --demo.
  Result<std::string> value(std::string_view option, std::optional<std::string>& inlineValue) {
    if (inlineValue) return std::exchange(inlineValue, std::nullopt).value();
    if (done()) return makeError(std::string(option) + " needs a value");
    return next();
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t at_ = 0;
};

// Takes a minus sign but no plus sign, blanks or trailing characters, and fails when the number
// does not fit an int. No range is applied here.
Result<int> wholeNumber(std::string_view option, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars() stops quietly at the first character it cannot use, so 10x is refused only by
  // comparing end with the end of the text.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return makeError(std::string(option) + " needs a whole number");
  }
  return value;
}

Result<PointerPosition> pointerPosition(std::string_view text) {
  // Splits at the first comma only: 12,34 gives 12 and 34, while in 1,2,3 the second part is 2,3
  // and fails as a number.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return makeError("--pointer needs X,Y");
  auto x = wholeNumber("--pointer", text.substr(0, comma));
  auto y = wholeNumber("--pointer", text.substr(comma + 1));
  if (!x || !y) return makeError("--pointer needs X,Y as whole numbers");
  return PointerPosition{*x, *y};
}

// The first line of the file, without its line end. The text is never quoted in an error.
Result<std::string> passwordFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return makeError("--password-file: cannot read " + path);
  std::string line;
  std::getline(in, line);
  // getline() drops the \n, and binary mode keeps a \r before it, so a line that ends in \r\n
  // loses its \r here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Splits "--name=value"; the value part is never echoed in an error.
std::pair<std::string, std::optional<std::string>> splitInline(const std::string& argument) {
  // The first = divides, so --title=a=b has the value a=b. Short options are not split: -o=x stays
  // whole and is then an unknown option.
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::optional<Error> applyTextOption(const std::string& name, std::string value, PackOptions& options) {
  if (name == "--title")
    options.title = std::move(value);
  else if (name == "--caption")
    options.caption = std::move(value);
  else if (name == "--password")
    options.password = std::move(value);
  else if (name == "--address")
    options.address = std::move(value);
  else if (name == "--player")
    options.playerPath = std::move(value);
  else if (name == "-o" || name == "--output")
    options.outputPath = std::move(value);
  else
    return makeError("unknown option " + name);
  return std::nullopt;
}

// Expects a name that takesValue() accepted. Numbers, the pointer and the password file need
// converting and can fail on their value; other names pass on to applyTextOption(), whose final
// branch reports one that no branch knows.
std::optional<Error> applyOption(const std::string& name, std::string value, PackOptions& options) {
  if (name == "--fps" || name == "--quality") {
    auto number = wholeNumber(name, value);
    if (!number) return number.error();
    if (name == "--fps")
      options.framesPerSecond = *number;
    else
      options.quality = *number;
    return std::nullopt;
  }
  if (name == "--pointer") {
    auto position = pointerPosition(value);
    if (!position) return position.error();
    options.pointer = *position;
    return std::nullopt;
  }
  if (name == "--password-file") {
    auto password = passwordFromFile(value);
    if (!password) return password.error();
    options.password = std::move(*password);
    return std::nullopt;
  }
  return applyTextOption(name, std::move(value), options);
}

// This list and the branches of applyOption() and applyTextOption() must agree: a name missing
// here is refused as unknown before its branch can run.
bool takesValue(const std::string& name) {
  constexpr std::string_view withValue[] = {"--fps",     "--title",   "--caption",      "--password",
                                            "--address", "--quality", "--player",       "-o",
                                            "--output",  "--pointer", "--password-file"};
  for (std::string_view option : withValue) {
    if (name == option) return true;
  }
  return false;
}

bool asksForHelp(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // After -- the arguments are inputs, so a file named --help can still be packed.
    if (argument == "--") return false;
    if (argument == "-h" || argument == "--help") return true;
  }
  return false;
}

}  // namespace

std::string_view taliroHelp() {
  return taliroHelpText;
}
std::string_view packHelp() {
  return packHelpText;
}

Result<PackOptions> parsePackArguments(const std::vector<std::string>& arguments) {
  PackOptions options;
  ArgumentCursor cursor(arguments);
  bool onlyInputs = false;
  while (!cursor.done()) {
    const std::string argument = cursor.next();
    if (onlyInputs || argument == "-" || !argument.starts_with("-")) {
      options.inputs.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyInputs = true;
      continue;
    }
    auto [name, inlineValue] = splitInline(argument);
    // --demo=x is not taken here, and as takesValue() does not know --demo, it ends as an unknown
    // option.
    if (name == "--demo" && !inlineValue) {
      options.demo = true;
      continue;
    }
    // Must come before the value is fetched, or an unknown last option would be reported as
    // lacking a value.
    if (!takesValue(name)) return makeError("unknown option " + name);
    auto value = cursor.value(name, inlineValue);
    if (!value) return value.error();
    if (auto error = applyOption(name, std::move(*value), options)) return *error;
  }
  return options;
}

int runTaliro(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  // The same text serves two cases: with no arguments it is a usage error, sent to err with status
  // 2; when asked for, it goes to out with status 0.
  if (arguments.empty() || arguments[0] == "-h" || arguments[0] == "--help") {
    (arguments.empty() ? err : out) << taliroHelp();
    return arguments.empty() ? usageStatus : 0;
  }
  if (arguments[0] != "pack") {
    err << "taliro: unknown command \"" << arguments[0] << "\"; try taliro --help\n";
    return usageStatus;
  }
  const std::vector<std::string> packArguments(arguments.begin() + 1, arguments.end());
  // Looked for ahead of parsing, so help appears even beside options that would be refused.
  if (asksForHelp(packArguments)) {
    out << packHelp();
    return 0;
  }
  auto options = parsePackArguments(packArguments);
  if (!options) {
    err << "taliro pack: " << options.error().what << "; try taliro pack --help\n";
    return usageStatus;
  }
  // From here on the command line was well formed, so a failure gives status 1 and no hint about
  // the help.
  auto summary = pack(*options);
  if (!summary) {
    err << "taliro pack: " << summary.error().what << '\n';
    return failureStatus;
  }
  out << "wrote " << options->outputPath << ": " << summary->frameCount << " frames, " << summary->tileCount
      << " tiles, " << summary->recordingBytes << " bytes of recording behind a " << summary->playerBytes
      << "-byte player\n";
  return 0;
}

}  // namespace taliro::tools
