#include <algorithm>
#include <filesystem>

#include "taliro/video/format_table.h"

namespace taliro::tools::video {
namespace {

// veryfast keeps export near the speed of composition; screen content loses little by it at a low
// rate factor, which keeps small text sharp.
constexpr CodecSetting h264Settings[] = {{"preset", "veryfast"}};
// Constant quality (b=0 with crf), the speed setting most encodes of screen content use, rows on threads.
constexpr CodecSetting vp9Settings[] = {{"b", "0"}, {"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}};

constexpr CrfRange h264Crf{.best = 0, .worst = 51, .standard = 18};
constexpr CrfRange vp9Crf{.best = 0, .worst = 63, .standard = 30};

constexpr FormatRow rows[] = {
    {VideoFormat::mp4, "mp4", ".mp4", "H.264", "mp4", "libx264", AV_PIX_FMT_YUV420P, true, h264Crf,
     h264Settings, 0},
    {VideoFormat::mkv, "mkv", ".mkv", "H.264", "matroska", "libx264", AV_PIX_FMT_YUV420P, true, h264Crf,
     h264Settings, 0},
    {VideoFormat::webm, "webm", ".webm", "VP9", "webm", "libvpx-vp9", AV_PIX_FMT_YUV420P, true, vp9Crf,
     vp9Settings, 0},
    {VideoFormat::gif,
     "gif",
     ".gif",
     "a palette per frame",
     "gif",
     "gif",
     AV_PIX_FMT_PAL8,
     false,
     std::nullopt,
     {},
     100},
    {VideoFormat::pngSequence,
     "png",
     ".png",
     "one PNG file per frame",
     nullptr,
     "png",
     AV_PIX_FMT_RGB24,
     false,
     std::nullopt,
     {},
     0},
};

bool namesFolder(const std::string& path) {
  std::error_code error;
  return path.ends_with('/') || std::filesystem::is_directory(path, error);
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return text;
}

}  // namespace

std::span<const FormatRow> formatRows() {
  return rows;
}

const FormatRow& rowOf(VideoFormat format) {
  return *std::find_if(std::begin(rows), std::end(rows),
                       [format](const FormatRow& row) { return row.format == format; });
}

std::optional<VideoFormat> formatNamed(std::string_view name) {
  for (const FormatRow& row : rows) {
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

std::string_view nameOf(VideoFormat format) {
  return rowOf(format).name;
}

std::optional<VideoFormat> formatOfPath(const std::string& path) {
  if (namesFolder(path)) return VideoFormat::pngSequence;
  const std::string extension = lowerCase(std::filesystem::path(path).extension().string());
  for (const FormatRow& row : rows) {
    if (row.extension == extension) return row.format;
  }
  return std::nullopt;
}

std::optional<CrfRange> crfRangeOf(VideoFormat format) {
  return rowOf(format).crf;
}

bool needsEvenSize(VideoFormat format) {
  return rowOf(format).halfResolutionColour;
}

std::string formatList() {
  std::string list;
  for (const FormatRow& row : rows) {
    if (!list.empty()) list += ", ";
    list += std::string(row.extension) + " (" + std::string(row.description) + ")";
  }
  return list;
}

}  // namespace taliro::tools::video
