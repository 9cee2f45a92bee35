#pragma once
// `taliro pack`: frames (files or the demo animation) to a recording, appended to the bare player and
// written as one executable file. Only tiles that changed since the previous frame are stored.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/demo_animation.h"

namespace taliro::tools {

inline constexpr int defaultFramesPerSecond = 10;
inline constexpr int maxFramesPerSecond = 1000;
inline constexpr int defaultJpegQuality = 85;

struct PackOptions {
  std::vector<std::string> inputs;  // frame files or folders, in order
  bool demo = false;
  std::optional<int> framesPerSecond;
  // Texts as given on the command line, in UTF-8; nullopt is written as absent.
  std::optional<std::string> title;
  std::optional<std::string> caption;
  std::optional<std::string> password;
  std::optional<std::string> address;
  int quality = defaultJpegQuality;
  PointerPosition pointer;                // for frames read from files, which carry no pointer
  std::optional<std::string> playerPath;  // default: taliro-player beside the running taliro
  std::string outputPath;
};

struct PackSummary {
  std::size_t frameCount = 0;
  std::size_t tileCount = 0;
  std::size_t recordingBytes = 0;
  std::size_t playerBytes = 0;
};

// The recording bytes alone (no player in front).
Result<std::string> buildRecording(const PackOptions& options, PackSummary& summary);

// Builds the recording, puts the bare player in front and writes the file (mode 0755) through a
// temporary file that is renamed into place, so a failed run leaves no half-written output.
Result<PackSummary> pack(const PackOptions& options);

// taliro-player in the directory of the running executable.
std::string defaultPlayerPath();

// The bare part of a player file: a player that already carries a recording gives only its front.
Result<std::string> readBarePlayer(const std::string& path);

}  // namespace taliro::tools
