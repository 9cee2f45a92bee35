#include "graphics/jpeg_structure.h"

#include <cstddef>

namespace taliro::graphics {
namespace {

constexpr std::uint8_t markerPrefix = 0xFF;
constexpr std::uint8_t startOfImage = 0xD8;
constexpr std::uint8_t endOfImage = 0xD9;
constexpr std::uint8_t startOfScan = 0xDA;
constexpr std::uint8_t stuffedZero = 0x00;
constexpr std::uint8_t temporary = 0x01;

bool isRestart(std::uint8_t marker) {
  return marker >= 0xD0 && marker <= 0xD7;
}

// Start-of-frame markers: C0 to CF but for the Huffman table (C4), the reserved JPG (C8) and the
// arithmetic conditioning (CC) segments.
bool isStartOfFrame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that carry no length, or that end the header: a plain walk to the frame size stops at them.
bool endsPlainWalk(std::uint8_t marker) {
  return marker == markerPrefix || marker == stuffedZero || marker == temporary || isRestart(marker) ||
         marker == startOfImage || marker == endOfImage || marker == startOfScan;
}

class StructureWalk {
 public:
  explicit StructureWalk(std::span<const std::uint8_t> data) : data_(data) {}

  JpegStructure run() {
    JpegStructure result;
    if (data_.size() < 2 || data_[0] != markerPrefix || data_[1] != startOfImage) return result;
    at_ = 2;
    for (;;) {
      const int marker = nextMarker(result.strayBytes);
      if (marker < 0) return result;
      if (marker == endOfImage) {
        result.complete = true;
        return result;
      }
      if (isRestart(static_cast<std::uint8_t>(marker)) || marker == temporary) continue;
      if (marker == stuffedZero) {
        result.strayBytes = true;
        continue;
      }
      const std::size_t segment = at_;
      if (!skipSegment()) return result;
      if (isStartOfFrame(marker)) readFrameHeader(segment, result);
      if (marker == startOfScan) {
        result.headerComplete = result.width > 0;
        skipEntropyCodedData();
      }
    }
  }

 private:
  // The next marker's code, stepping over fill bytes; -1 at the end of the data.
  int nextMarker(bool& strayBytes) {
    while (at_ < data_.size() && data_[at_] != markerPrefix) {
      strayBytes = true;
      ++at_;
    }
    while (at_ < data_.size() && data_[at_] == markerPrefix) ++at_;
    if (at_ >= data_.size()) return -1;
    return data_[at_++];
  }

  // A segment's two length bytes count themselves.
  bool skipSegment() {
    if (data_.size() - at_ < 2) return false;
    const std::size_t length = (std::size_t{data_[at_]} << 8) | data_[at_ + 1];
    if (length < 2 || data_.size() - at_ < length) return false;
    at_ += length;
    return true;
  }

  // Precision, then height and width, behind the segment's length.
  void readFrameHeader(std::size_t segment, JpegStructure& result) const {
    if (at_ - segment < 7) return;
    result.height = (data_[segment + 3] << 8) | data_[segment + 4];
    result.width = (data_[segment + 5] << 8) | data_[segment + 6];
  }

  // Scan data run up to the first marker that is neither a stuffed zero nor a restart.
  void skipEntropyCodedData() {
    while (at_ + 1 < data_.size()) {
      if (data_[at_] == markerPrefix) {
        const std::uint8_t next = data_[at_ + 1];
        if (next != stuffedZero && !isRestart(next) && next != markerPrefix) return;
        if (next == markerPrefix) {
          ++at_;
          continue;
        }
      }
      ++at_;
    }
    at_ = data_.size();
  }

  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

}  // namespace

JpegStructure inspectJpegStructure(std::span<const std::uint8_t> data) {
  return StructureWalk(data).run();
}

std::optional<JpegFrameSize> frameSizeOfPlainJpeg(std::span<const std::uint8_t> data) {
  if (data.size() < 2 || data[0] != markerPrefix || data[1] != startOfImage) return std::nullopt;
  std::size_t at = 2;
  // Each step: FF, the marker, two length bytes that count themselves, the segment.
  while (data.size() - at >= 4 && data[at] == markerPrefix && !endsPlainWalk(data[at + 1])) {
    const std::uint8_t marker = data[at + 1];
    const std::size_t length = (std::size_t{data[at + 2]} << 8) | data[at + 3];
    if (length < 2 || data.size() - at - 2 < length) return std::nullopt;
    if (isStartOfFrame(marker)) {
      // The length, the sample precision, then the height and the width.
      if (length < 7) return std::nullopt;
      const std::size_t sizes = at + 5;
      return JpegFrameSize{(data[sizes + 2] << 8) | data[sizes + 3], (data[sizes] << 8) | data[sizes + 1]};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace taliro::graphics
