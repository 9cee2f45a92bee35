#include "taliro/view/picture_scaling.h"

#include <algorithm>

namespace taliro::tools::view {
namespace {

// At most this many source pixels a side go into one output pixel. A frame shrunk further (a very large
// one fitted to the window) is sampled evenly across each output pixel's span, so drawing it costs what
// the window holds, not what the frame holds.
constexpr int maxSamplesPerSide = 4;

// Per output pixel along one side, the source pixels averaged into it: its whole span (at least one
// pixel; the span of pixel i ends where that of i + 1 begins), or maxSamplesPerSide spread across it.
struct Samples {
  std::vector<std::size_t> first;  // per output pixel, into positions; one more at the end
  std::vector<int> positions;
};

Samples samplesAlong(int source, int output) {
  Samples samples;
  samples.first.reserve(static_cast<std::size_t>(output) + 1);
  for (int i = 0; i < output; ++i) {
    const auto begin = static_cast<int>(std::int64_t{i} * source / output);
    const int span = std::max(1, static_cast<int>(std::int64_t{i + 1} * source / output) - begin);
    const int count = std::min(span, maxSamplesPerSide);
    samples.first.push_back(samples.positions.size());
    for (int j = 0; j < count; ++j) samples.positions.push_back(begin + j * span / count);
  }
  samples.first.push_back(samples.positions.size());
  return samples;
}

}  // namespace

void scaledRgb(const graphics::Picture& source, int width, int height, std::vector<std::uint8_t>& rgb) {
  rgb.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 3,
             0);
  if (width <= 0 || height <= 0 || source.empty()) return;
  const Samples columns = samplesAlong(source.width(), width);
  const Samples rows = samplesAlong(source.height(), height);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * 3);
  std::uint8_t* out = rgb.data();
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t r = rows.first[y]; r < rows.first[y + 1]; ++r) {
      const graphics::Pixel* line = source.row(rows.positions[r]);
      for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
        std::uint32_t* sum = sums.data() + x * 3;
        for (std::size_t c = columns.first[x]; c < columns.first[x + 1]; ++c) {
          const graphics::Pixel pixel = line[columns.positions[c]];
          sum[0] += graphics::redOf(pixel);
          sum[1] += graphics::greenOf(pixel);
          sum[2] += graphics::blueOf(pixel);
        }
      }
    }
    const auto rowCount = static_cast<std::uint32_t>(rows.first[y + 1] - rows.first[y]);
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      const auto count = static_cast<std::uint32_t>(columns.first[x + 1] - columns.first[x]) * rowCount;
      for (std::size_t c = 0; c < 3; ++c)
        *out++ = static_cast<std::uint8_t>((sums[x * 3 + c] + count / 2) / count);
    }
  }
}

void croppedRgb(const graphics::Picture& source, int x, int y, int width, int height,
                std::vector<std::uint8_t>& rgb) {
  rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  std::uint8_t* out = rgb.data();
  for (int row = 0; row < height; ++row) {
    const graphics::Pixel* line = source.row(y + row) + x;
    for (int column = 0; column < width; ++column) {
      *out++ = graphics::redOf(line[column]);
      *out++ = graphics::greenOf(line[column]);
      *out++ = graphics::blueOf(line[column]);
    }
  }
}

}  // namespace taliro::tools::view
