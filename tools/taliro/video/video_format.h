#pragma once
// The kinds of video `taliro export` writes, how a file name picks one, and which quality settings each
// takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taliro::tools::video {

enum class VideoFormat { mp4, mkv, webm, gif, pngSequence };

// The constant rate factor of a codec: lower is better, best to worst.
struct CrfRange {
  int best = 0;
  int worst = 0;
  int standard = 0;  // what export uses when none is asked for
};

// "mp4", "mkv", "webm", "gif", "png": the names --format takes.
std::optional<VideoFormat> formatNamed(std::string_view name);
std::vector<std::string_view> formatNames();
std::string_view nameOf(VideoFormat format);

// By the output's name: its extension, or a PNG sequence for a folder (an existing one, or a name ending
// in "/"). nullopt when the name says nothing the table knows.
std::optional<VideoFormat> formatOfPath(const std::string& path);

// nullopt for the formats without a rate factor (GIF, PNG).
std::optional<CrfRange> crfRangeOf(VideoFormat format);

// The highest rate the format plays at, if it has one.
std::optional<int> maxFramesPerSecondOf(VideoFormat format);

// For a help text: ".mp4 (H.264), .mkv (H.264), ...".
std::string formatList();

}  // namespace taliro::tools::video
