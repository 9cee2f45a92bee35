/*
 * Turns the command-line options shared by recording commands into RecordingOptions, and those
 * into encoder settings and header texts. parseRecordingCommand() parses the arguments against a
 * joined option list and offers each option to applyRecordingOption() first, then to the command's
 * own callback. Texts stay in UTF-8 while options are gathered; headerTextsOf() converts and
 * checks them afterwards, so a text that cannot be stored is reported there and not while parsing.
 */
#include "taliro/cli/recording_options.h"

#include "graphics/jpeg_codec.h"
#include "platform/gbk.h"
#include "taliro/cli/password_input.h"
#include "taliro/encoding/worker_pool.h"

namespace taliro::tools {
namespace {

// Each name here needs a branch in applyRecordingOption(); without one, parseRecordingCommand()
// would pass it to the command's own callback. --lossless is the one entry with false, and the one
// whose value is not read there.
constexpr OptionSpec specs[] = {{"--output", "-o"},  {"--title"},   {"--caption"}, {"--password"},
                                {"--password-file"}, {"--address"}, {"--quality"}, {"--lossless", {}, false},
                                {"--threads"},       {"--player"},  {"--target"}};

constexpr std::string_view helpText =
    R"(  -o, --output OUT        the recording file to write (required)
  --title TEXT            title of the player window (default: the player's
                          own name)
  --caption TEXT          caption written on every frame (default: none)
  --password TEXT         viewing password (default: none). It is stored in
                          the recording as plain text, and a command-line
                          argument can be seen by other users of the machine:
                          prefer --password-file
  --password-file FILE    read the viewing password from the first line of
                          FILE
  --address URL           web address opened when the player closes
                          (default: none)
  --quality Q             JPEG quality of the tiles stored lossy, 1 to 100
                          (default 85); tiles of at most 256 colours are
                          stored lossless unless a JPEG is clearly smaller
  --lossless              store every tile lossless (GIF or BMP): every
                          pixel shown is the pixel recorded, for code and
                          documents; larger for photos and video
  --threads N             threads that encode tiles, 1 to 8 (default: the
                          cores of the machine but one)
  --player PATH           the bare player (default: taliro-player beside
                          taliro); a player that already carries a recording
                          gives only its bare part
  --target SYSTEM         linux or windows, the system the recording is to
                          start on: windows puts it behind taliro-player.exe
                          from beside taliro, or the one --player names
                          (give OUT a name that ends in .exe)
  -h, --help              show this help

Texts are given in UTF-8 and stored as GBK; a text GBK cannot hold, or one
that holds "|", "<lei>", "BBBB" or a zero byte, is refused.
)";

// Only --quality and --threads may come here: a name other than --quality is taken as --threads
// and checked against 1 to maxThreads.
Result<bool> applyNumber(const ParsedOption& option, RecordingOptions& options) {
  const bool quality = option.name == "--quality";
  auto number =
      quality ? wholeNumber(option.name, option.value, graphics::minJpegQuality, graphics::maxJpegQuality)
              : wholeNumber(option.name, option.value, 1, maxThreads);
  if (!number) return number.error();
  if (quality)
    options.quality = *number;
  else
    options.threads = *number;
  return true;
}

// A command-line text (UTF-8) as the GBK field the recording holds.
Result<std::optional<std::string>> headerText(std::string_view option,
                                              const std::optional<std::string>& utf8) {
  // An option not given is no error: it stays nullopt, and so does the header field.
  if (!utf8) return std::optional<std::string>();
  std::optional<std::string> gbk = platform::utf8ToGbk(*utf8);
  if (!gbk) return makeError(std::string(option) + ": the text holds characters GBK cannot hold");
  // The check needs the converted bytes, as the second byte of a GBK character can have the value
  // of an ASCII one such as "|".
  if (auto error = checkHeaderText(option, *gbk)) return *error;
  return gbk;
}

}  // namespace

std::string_view recordingOptionsHelp() {
  return helpText;
}

FrameEncoderSettings frameEncoderSettingsOf(const RecordingOptions& options, double changeThreshold) {
  return {.quality = options.quality, .lossless = options.lossless, .changeThreshold = changeThreshold};
}

// Has three outcomes: an error for a bad value, true when the option was stored, false when its
// name is not one of these. The last must stay distinct from an error, because callers go on to
// their own options when they see it.
Result<bool> applyRecordingOption(const ParsedOption& option, RecordingOptions& options) {
  const std::string& name = option.name;
  if (name == "--lossless") {
    options.lossless = true;
    return true;
  }
  if (name == "--quality" || name == "--threads") return applyNumber(option, options);
  if (name == "--target") {
    options.playerBuild = playerBuildNamed(option.value);
    if (!options.playerBuild) return makeError("--target: give linux or windows, not " + option.value);
    return true;
  }
  if (name == "--password-file") {
    // --password-file and --password fill the same field, so of the two the one applied later
    // counts.
    auto password = passwordFromFile(option.value);
    if (!password) return password.error();
    options.password = std::move(*password);
    return true;
  }
  // Pairs each plain text option with the field it fills; the values are stored as given, and
  // nothing is converted or checked at this point.
  const std::pair<std::string_view, std::optional<std::string>*> texts[] = {
      {"--title", &options.title},
      {"--caption", &options.caption},
      {"--password", &options.password},
      {"--address", &options.address},
      {"--player", &options.playerPath}};
  for (const auto& [textName, field] : texts) {
    if (name != textName) continue;
    *field = option.value;
    return true;
  }
  if (name != "--output") return false;
  options.outputPath = option.value;
  return true;
}

Result<std::vector<std::string>> parseRecordingCommand(const std::vector<std::string>& arguments,
                                                       std::span<const OptionSpec> ownOptions,
                                                       RecordingOptions& shared,
                                                       const ApplyOwnOption& applyOwn) {
  // parseArguments() takes one list, so both sets are joined, and options of the two kinds may be
  // mixed on the line.
  std::vector<OptionSpec> known(ownOptions.begin(), ownOptions.end());
  known.insert(known.end(), std::begin(specs), std::end(specs));
  auto parsed = parseArguments(arguments, known);
  if (!parsed) return parsed.error();
  for (const ParsedOption& option : parsed->options) {
    auto taken = applyRecordingOption(option, shared);
    if (!taken) return taken.error();
    // A shared option never reaches applyOwn, so a command cannot give one of these names a
    // meaning of its own.
    if (*taken) continue;
    if (auto error = applyOwn(option)) return *error;
  }
  // operands is a member of parsed, which the return would copy without the move.
  return std::move(parsed->operands);
}

Result<RecordingHeader> headerTextsOf(const RecordingOptions& options) {
  RecordingHeader header;
  const std::pair<std::string_view, std::pair<const std::optional<std::string>*, std::optional<std::string>*>>
      fields[] = {{"--title", {&options.title, &header.title}},
                  {"--caption", {&options.caption, &header.caption}},
                  {"--password", {&options.password, &header.password}},
                  {"--address", {&options.address, &header.address}}};
  for (const auto& [option, texts] : fields) {
    auto text = headerText(option, *texts.first);
    if (!text) return text.error();
    *texts.second = std::move(*text);
  }
  return header;
}

}  // namespace taliro::tools
