#pragma once
// `taliro pack`: frames (files or the demo animation) to a recording, appended to the bare player and
// written as one executable file. The pictures are decoded ahead on the encoder's threads, only tiles
// that changed since the previous frame are stored, and the file is streamed to disk as frames come.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/cli/progress_line.h"
#include "taliro/cli/recording_options.h"
#include "taliro/encoding/frame_view.h"
#include "taliro/video/range_option.h"
#include "taliro/video/scale_option.h"

namespace taliro::tools {

inline constexpr int defaultFramesPerSecond = 10;

inline constexpr double maxChangeThreshold = 255;

struct PackOptions : RecordingOptions {
  std::vector<std::string> inputs;  // frame files or folders, in order; or one video file
  bool demo = false;
  std::optional<int> framesPerSecond;  // a video's default: its own rate, at most 30
  // Frames read from files or a video carry no pointer: one position for all, or a list of one per frame.
  std::optional<core::PointerPosition> pointer;  // default 0,0
  std::optional<std::string> pointersPath;       // one "x y" line per frame
  // For a video: the range, the size of the frames.
  std::optional<video::RangePoint> from;
  std::optional<video::RangePoint> to;
  std::optional<video::ScaleOption> scale;
  // The mean absolute difference some 16x16 block of a tile must exceed for the tile to be stored
  // again; default 0 for pictures out of a lossless codec (any change) and lossyInputChangeThreshold for
  // JPEG files and a video.
  std::optional<double> changeThreshold;
};

struct PackSummary {
  bool interrupted = false;  // stopped on request; nothing was written
  bool fromVideo = false;
  std::size_t frameCount = 0;
  std::size_t tileCount = 0;
  std::size_t recordingBytes = 0;
  std::size_t playerBytes = 0;
};

struct PackHooks {
  std::function<bool()> stopRequested = [] { return false; };  // asked between frames
  std::function<void(const Progress&)> onFrame = [](const Progress&) {};
};

// Writes the file (mode 0755) through a temporary file beside it that is renamed into place, so a
// failed or interrupted run leaves no output.
Result<PackSummary> pack(const PackOptions& options, const PackHooks& hooks = {});

}  // namespace taliro::tools
