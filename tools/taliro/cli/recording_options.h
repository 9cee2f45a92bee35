#pragma once
// The options every command that writes a recording takes, parsed one way: the header's texts, the
// tile encoding (quality, lossless), the encoding threads, the bare player (and its build) and the output
// file.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/argument_parser.h"
#include "taliro/encoding/frame_encoder_settings.h"
#include "taliro/output/bare_player.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {

// The highest rate a recording is written with: above it the player's clock gets no interval.
inline constexpr int maxFramesPerSecond = 1000;

struct RecordingOptions {
  // Texts as given on the command line, in UTF-8; nullopt is written as absent.
  std::optional<std::string> title;
  std::optional<std::string> caption;
  std::optional<std::string> password;
  std::optional<std::string> address;
  int quality = defaultJpegQuality;
  bool lossless = false;
  std::optional<int> threads;              // default: defaultThreadCount()
  std::optional<std::string> playerPath;   // default: the target's player beside the running taliro
  std::optional<PlayerBuild> playerBuild;  // --target: the player build asked for; any when not given
  std::string outputPath;
};

// How the tiles are to be encoded; changeThreshold as FrameEncoderSettings says, by what the frames come
// from.
FrameEncoderSettings frameEncoderSettingsOf(const RecordingOptions& options, double changeThreshold);

// The end of the help texts: these options, --help, and how texts are taken.
std::string_view recordingOptionsHelp();

// Takes the option when it is one of these: true when it was, an error when its value is bad.
Result<bool> applyRecordingOption(const ParsedOption& option, RecordingOptions& options);

// The arguments of a command that writes a recording: the options above go into shared, the command's
// own (ownOptions) to applyOwn, in the order given; gives the operands.
using ApplyOwnOption = std::function<std::optional<Error>(const ParsedOption& option)>;
Result<std::vector<std::string>> parseRecordingCommand(const std::vector<std::string>& arguments,
                                                       std::span<const OptionSpec> ownOptions,
                                                       RecordingOptions& shared,
                                                       const ApplyOwnOption& applyOwn);

// The texts of the header as the recording holds them (GBK); frame size and rate are left to the
// command. An error names the option, never the text: it may be the password.
Result<RecordingHeader> headerTextsOf(const RecordingOptions& options);

}  // namespace taliro::tools
