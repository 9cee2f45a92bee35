#pragma once
// The marker structure of JPEG data, walked without decoding: the picture size its frame header gives,
// whether the data reach their end-of-image marker, and whether stray bytes sit between the markers. A
// decoder that would show a picture from data that end early (grey in place of the missing rows) checks this
// first, so that a truncated JPEG draws nothing, as it does with the Linux decoder.
#include <cstdint>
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

}  // namespace taliro::graphics
