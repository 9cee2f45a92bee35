#pragma once
// The marker structure of JPEG data, walked without decoding: the picture size its frame header gives,
// whether the data reach their end-of-image marker, and whether stray bytes sit between the markers. A
// decoder that would show a picture from data that end early (grey in place of the missing rows) checks this
// first, so that a truncated JPEG draws nothing, as it does with the Linux decoder.
#include <cstdint>
#include <optional>
#include <span>

namespace taliro::graphics {

struct JpegStructure {
  bool headerComplete = false;  // the frame header and the first scan header are whole
  int width = 0;                // from the frame header
  int height = 0;
  bool complete = false;    // every segment and scan is whole and the end-of-image marker follows
  bool strayBytes = false;  // bytes other than markers stood between segments
};

JpegStructure inspectJpegStructure(std::span<const std::uint8_t> data);

struct JpegFrameSize {
  int width = 0;
  int height = 0;
};

// The size in the first start-of-frame segment, where the data reach it by whole segments, each marker
// right behind the one before, as writers lay JPEG out; nullopt where anything else comes first (fill or
// stray bytes, restart markers, a scan, the end), which a decoder may read in a way of its own. A decoder
// that decodes such data gives a picture of exactly this size.
std::optional<JpegFrameSize> frameSizeOfPlainJpeg(std::span<const std::uint8_t> data);

}  // namespace taliro::graphics
