#pragma once
// How each kind of video is made with the FFmpeg libraries: container, codec, pixel format and the
// codec's own settings. One row per VideoFormat.
extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "taliro/video/video_format.h"

namespace taliro::tools::video {

struct CodecSetting {
  const char* name;
  const char* value;
};

struct FormatRow {
  VideoFormat format;
  std::string_view name;       // for --format
  std::string_view extension;  // ".mp4"; a PNG sequence is also picked by naming a folder
  std::string_view description;
  std::string_view codecTitle;  // what the pictures are coded as, for messages: "H.264"
  const char* muxer = nullptr;  // nullptr: every frame is a file of its own
  const char* codec = nullptr;
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  bool halfResolutionColour = false;  // 4:2:0: sides are padded to even
  std::optional<CrfRange> crf;
  std::span<const CodecSetting> settings;
  // The codec's threads each encode a frame of their own (rather than parts of one): a video of fewer
  // frames than threads leaves the rest waiting.
  bool threadPerFrame = false;
  int timeBaseDenominator = 0;  // 0: one tick per frame; GIF counts its delays in hundredths of a second
  std::optional<int> maxFramesPerSecond;
  std::int32_t maxSide = 0;  // the longest side, in pixels after padding, the codec takes
};

const FormatRow& rowOf(VideoFormat format);

}  // namespace taliro::tools::video
