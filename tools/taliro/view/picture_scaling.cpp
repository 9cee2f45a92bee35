/*
 * Converts picture pixels to packed RGB bytes in a vector that the caller can use again. Scaling
 * fixes the source columns and rows under each output pixel up front, then adds up one output row
 * at a time and divides by the pixels counted. Cropping copies rows directly and relies on the
 * caller for its bounds.
 */
#include "taliro/view/picture_scaling.h"

#include <algorithm>

namespace taliro::tools::view {
namespace {

// Where each output pixel's span of source pixels begins along one side; the span of pixel i ends where
// that of i + 1 begins, and is at least one pixel wide.
std::vector<int> spanStarts(int source, int output) {
  // Source 5 on output 2 gives 0, 2, 5. Source 2 on output 4 gives 0, 0, 1, 1, 2, where equal
  // neighbours mean an empty span that the caller widens to one pixel.
  std::vector<int> starts(static_cast<std::size_t>(output) + 1);
  for (int i = 0; i <= output; ++i) {
    starts[static_cast<std::size_t>(i)] = static_cast<int>(std::int64_t{i} * source / output);
  }
  return starts;
}

}  // namespace

void scaledRgb(const graphics::Picture& source, int width, int height, std::vector<std::uint8_t>& rgb) {
  // A negative side counts as 0 before the conversion to an unsigned size, and an empty source
  // leaves the output black.
  rgb.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 3,
             0);
  if (width <= 0 || height <= 0 || source.empty()) return;
  const std::vector<int> columns = spanStarts(source.width(), width);
  const std::vector<int> rows = spanStarts(source.height(), height);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * 3);
  std::uint8_t* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const int top = rows[static_cast<std::size_t>(y)];
    // top + 1 stays inside the source, because for y < height the start is below the source
    // height.
    const int bottom = std::max(top + 1, rows[static_cast<std::size_t>(y) + 1]);
    std::fill(sums.begin(), sums.end(), 0);
    for (int sy = top; sy < bottom; ++sy) {
      const graphics::Pixel* line = source.row(sy);
      for (int x = 0; x < width; ++x) {
        const int left = columns[static_cast<std::size_t>(x)];
        const int right = std::max(left + 1, columns[static_cast<std::size_t>(x) + 1]);
        std::uint32_t* sum = sums.data() + static_cast<std::size_t>(x) * 3;
        for (int sx = left; sx < right; ++sx) {
          sum[0] += graphics::redOf(line[sx]);
          sum[1] += graphics::greenOf(line[sx]);
          sum[2] += graphics::blueOf(line[sx]);
        }
      }
    }
    for (int x = 0; x < width; ++x) {
      const int left = columns[static_cast<std::size_t>(x)];
      const auto count = static_cast<std::uint32_t>(
          (std::max(left + 1, columns[static_cast<std::size_t>(x) + 1]) - left) * (bottom - top));
      // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives 3.
      for (int c = 0; c < 3; ++c)
        *out++ = static_cast<std::uint8_t>((sums[static_cast<std::size_t>(x) * 3 + c] + count / 2) / count);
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
