#pragma once
// The options every command that writes a recording takes, as rows of its option table: the header's
// texts, the tile encoding (quality, lossless), the encoding threads, the bare player (and its build) and
// the output file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/cli/force_option.h"
#include "taliro/cli/option_table.h"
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
  ExistingFile existingOutput = ExistingFile::refuse;
};

// How the tiles are to be encoded; changeThreshold as FrameEncoderSettings says, by what the frames come
// from.
FrameEncoderSettings frameEncoderSettingsOf(const RecordingOptions& options, double changeThreshold);

// What the shared options set, beyond storing their value.
std::optional<Error> setQuality(const ParsedOption& option, RecordingOptions& options);
std::optional<Error> setThreads(const ParsedOption& option, RecordingOptions& options);
std::optional<Error> setPlayerBuild(const ParsedOption& option, RecordingOptions& options);
std::optional<Error> readPasswordFile(const ParsedOption& option, RecordingOptions& options);

// "linux", "windows": the values --target takes.
std::vector<std::string_view> playerBuildNames();

// The group of these options at the end of a recording command's table, under the command's own.
template <class Options>
inline constexpr Option<Options> recordingOptionRows[] = {
    {"--output", "-o", "OUT", "the recording file to write (required)",
     storeValue<&RecordingOptions::outputPath>},
    forceOption<&RecordingOptions::existingOutput, Options>,
    {"--title", "", "TEXT", "title of the player window (default: the player's own name)",
     storeValue<&RecordingOptions::title>},
    {"--caption", "", "TEXT", "caption written on every frame (default: none)",
     storeValue<&RecordingOptions::caption>},
    {"--password", "", "TEXT",
     "viewing password (default: none). It is stored in the recording as plain text, and a command-line "
     "argument can be seen by other users of the machine: prefer --password-file",
     storeValue<&RecordingOptions::password>},
    {"--password-file", "", "FILE", "read the viewing password from the first line of FILE",
     intoShared<readPasswordFile>},
    {"--address", "", "URL", "web address opened when the player closes (default: none)",
     storeValue<&RecordingOptions::address>},
    {"--quality", "", "Q",
     "JPEG quality of the tiles stored lossy, 1 to 100 (default 85); tiles of at most 256 colours are "
     "stored lossless unless a JPEG is clearly smaller",
     intoShared<setQuality>},
    {"--lossless", "", "",
     "store every tile lossless (GIF or BMP): every pixel shown is the pixel recorded, for code and "
     "documents; larger for photos and video",
     switchOn<&RecordingOptions::lossless>},
    {"--threads", "", "N", "threads that encode tiles, 1 to 8 (default: the cores of the machine but one)",
     intoShared<setThreads>},
    {"--player", "", "PATH",
     "the bare player (default: taliro-player beside taliro); a player that already carries a recording "
     "gives only its bare part",
     storeValue<&RecordingOptions::playerPath>},
    {"--target", "", "SYSTEM",
     "linux or windows, the system the recording is to start on: windows puts it behind taliro-player.exe "
     "from beside taliro, or the one --player names (give OUT a name that ends in .exe)",
     intoShared<setPlayerBuild>, playerBuildNames},
};

// What the help of a recording command says after its options.
inline constexpr std::string_view recordingTextsNote =
    R"(Texts are given in UTF-8 and stored as GBK; a text GBK cannot hold, or one
that holds "|", "<lei>", "BBBB" or a zero byte, is refused.
)";

// The texts of the header as the recording holds them (GBK); frame size and rate are left to the
// command. An error names the option, never the text: it may be the password.
Result<RecordingHeader> headerTextsOf(const RecordingOptions& options);

}  // namespace taliro::tools
