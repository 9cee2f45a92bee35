#include <algorithm>
#include <filesystem>
#include <limits>

#include "taliro/video/format_table.h"

namespace taliro::tools::video {
namespace {

// veryfast keeps export near the speed of composition; screen content loses little by it at a low
// rate factor, which keeps small text sharp.
constexpr CodecSetting h264Settings[] = {{"preset", "veryfast"}};
// Constant quality (b=0 with crf), the speed setting most encodes of screen content use, rows on threads.
constexpr CodecSetting vp9Settings[] = {{"b", "0"}, {"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}};

// Players show a GIF frame of less than two hundredths of a second for a tenth: more frames a second
// would play slower, not smoother.
constexpr int maxGifFramesPerSecond = 50;

// libx264 refuses a side over 16384 when it opens; it only warns when a picture is beyond every H.264
// level, so that is no limit of ours.
constexpr std::int32_t maxH264Side = 16384;
// libvpx opens with any side up to 65535 but refuses every frame with a side over 16384.
constexpr std::int32_t maxVp9Side = 16384;
// A GIF stores its sides in 16 bits.
constexpr std::int32_t maxGifSide = 65535;
// A PNG stores its sides in 31 bits: the FFmpeg libraries' frames are the tighter limit.
constexpr std::int32_t maxPngSide = std::numeric_limits<std::int32_t>::max();

constexpr CrfRange h264Crf{.best = 0, .worst = 51, .standard = 18};
constexpr CrfRange vp9Crf{.best = 0, .worst = 63, .standard = 30};

constexpr FormatRow rows[] = {
    {.format = VideoFormat::mp4,
     .name = "mp4",
     .extension = ".mp4",
     .description = "H.264",
     .codecTitle = "H.264",
     .muxer = "mp4",
     .codec = "libx264",
     .pixelFormat = AV_PIX_FMT_YUV420P,
     .halfResolutionColour = true,
     .crf = h264Crf,
     .settings = h264Settings,
     .threadPerFrame = true,
     .maxSide = maxH264Side},
    {.format = VideoFormat::mkv,
     .name = "mkv",
     .extension = ".mkv",
     .description = "H.264",
     .codecTitle = "H.264",
     .muxer = "matroska",
     .codec = "libx264",
     .pixelFormat = AV_PIX_FMT_YUV420P,
     .halfResolutionColour = true,
     .crf = h264Crf,
     .settings = h264Settings,
     .threadPerFrame = true,
     .maxSide = maxH264Side},
    {.format = VideoFormat::webm,
     .name = "webm",
     .extension = ".webm",
     .description = "VP9",
     .codecTitle = "VP9",
     .muxer = "webm",
     .codec = "libvpx-vp9",
     .pixelFormat = AV_PIX_FMT_YUV420P,
     .halfResolutionColour = true,
     .crf = vp9Crf,
     .settings = vp9Settings,
     .maxSide = maxVp9Side},
    {.format = VideoFormat::gif,
     .name = "gif",
     .extension = ".gif",
     .description = "a palette per frame",
     .codecTitle = "GIF",
     .muxer = "gif",
     .codec = "gif",
     .pixelFormat = AV_PIX_FMT_PAL8,
     .timeBaseDenominator = 100,
     .maxFramesPerSecond = maxGifFramesPerSecond,
     .maxSide = maxGifSide},
    {.format = VideoFormat::pngSequence,
     .name = "png",
     .extension = ".png",
     .description = "one PNG file per frame",
     .codecTitle = "PNG",
     .muxer = nullptr,
     .codec = "png",
     .pixelFormat = AV_PIX_FMT_RGB24,
     .threadPerFrame = true,
     .maxSide = maxPngSide},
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

std::vector<std::string_view> formatNames() {
  std::vector<std::string_view> names;
  for (const FormatRow& row : rows) names.push_back(row.name);
  return names;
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

std::optional<int> maxFramesPerSecondOf(VideoFormat format) {
  return rowOf(format).maxFramesPerSecond;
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
