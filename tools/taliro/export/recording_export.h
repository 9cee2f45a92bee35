#pragma once
// `taliro export`: a recording as an ordinary video, GIF or picture sequence. Every frame is the
// picture the player shows (with or without the caption, counter and pointer mark); the video runs at
// the recording's rate, or at another with frames repeated or dropped on time, over the whole
// recording or a range of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/result.h"
#include "taliro/cli/progress_line.h"
#include "taliro/output/output_target.h"
#include "taliro/video/range_option.h"
#include "taliro/video/scale_option.h"
#include "taliro/video/video_format.h"

namespace taliro::tools {

struct ExportOptions {
  std::string inputPath;
  std::string outputPath;
  ExistingFile existingOutput = ExistingFile::refuse;  // a folder of pictures takes new files as it is
  std::optional<video::VideoFormat> format;            // default: by the output's name
  std::optional<std::int32_t> framesPerSecond;
  std::optional<video::RangePoint> from;
  std::optional<video::RangePoint> to;
  std::optional<video::ScaleOption> scale;
  std::optional<int> crf;
  std::optional<int> quality;  // 1 to 100, the other way to say the rate factor
  bool pointer = true;
  bool overlay = true;
  std::optional<std::string> password;  // UTF-8, as typed
};

struct ExportHooks {
  std::function<bool()> stopRequested = [] { return false; };  // asked between frames
  std::function<void(const Progress&)> onFrame = [](const Progress&) {};
  // Asked for a recording with a viewing password when none was given; nullopt: there is no one to ask.
  std::function<std::optional<std::string>()> askPassword = [] { return std::optional<std::string>(); };
};

struct ExportSummary {
  bool interrupted = false;  // stopped on request; nothing was written
  std::int64_t frameCount = 0;
  std::int32_t width = 0;  // of the video, padding included
  std::int32_t height = 0;
  std::int32_t framesPerSecond = 0;
  video::VideoFormat format = video::VideoFormat::mp4;
  std::uint64_t bytes = 0;
};

Result<ExportSummary> exportRecording(const ExportOptions& options, const ExportHooks& hooks = {});

}  // namespace taliro::tools
