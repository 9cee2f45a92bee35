#pragma once
// Desktop-like pictures made by the benchmarks themselves, so that JPEG has real work: a title bar, a
// window full of lines of small glyph-like marks on a light background, and a photo-like gradient. The
// same seed always gives the same pixels.
#include <cstdint>
#include <vector>

namespace taliro::bench {

class ScreenLike {
 public:
  ScreenLike(int width, int height) : width_(width), height_(height), rgb_(std::size_t(width) * height) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) at(x, y) = background(x, y);
    }
    for (int line = 0; line < (height - 40) / 16; ++line) writeLine(line, line * 7919u, width * 2 / 3);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint32_t& at(int x, int y) { return rgb_[std::size_t(y) * width_ + x]; }
  const std::vector<std::uint32_t>& rgb() const { return rgb_; }

  // Fills a rectangle with glyph-like marks of this seed: a change of one area, as typing makes.
  void scribble(int left, int top, int width, int height, std::uint32_t seed) {
    for (int y = top; y < top + height && y < height_; ++y) {
      for (int x = left; x < left + width && x < width_; ++x) {
        at(x, y) = mix(seed, x / 7, y / 13) % 5 == 0 && (x % 7) < 5 && (y % 13) < 10 ? ink(seed) : 0xF4F4F0;
      }
    }
  }

  // Every pixel new: the whole screen redrawn with another seed.
  void redraw(std::uint32_t seed) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) at(x, y) = (background(x, y) + seed * 0x10203) & 0xFFFFFF;
    }
    for (int line = 0; line < (height_ - 40) / 16; ++line)
      writeLine(line, seed + line * 7919u, width_ * 2 / 3);
  }

 private:
  static std::uint32_t mix(std::uint32_t seed, int a, int b) {
    std::uint32_t h = seed * 2654435761u ^ std::uint32_t(a) * 40503u ^ std::uint32_t(b) * 69069u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
  }
  static std::uint32_t ink(std::uint32_t seed) { return 0x202020 + (seed % 4) * 0x101040; }

  std::uint32_t background(int x, int y) const {
    if (y < 40) return 0x2060A0;  // title bar
    if (x > width_ * 2 / 3) {     // a photo-like gradient with grain
      const std::uint32_t grain = mix(7, x, y) % 24;
      return ((x * 255 / width_ + grain) << 16) | ((y * 255 / height_) << 8) | ((x ^ y) & 0xFF);
    }
    return 0xF4F4F0;
  }

  void writeLine(int line, std::uint32_t seed, int lineWidth) {
    const int length = 40 + int(mix(seed, line, 0) % unsigned(lineWidth - 60));
    scribble(8, 44 + line * 16, length, 13, seed);
  }

  int width_;
  int height_;
  std::vector<std::uint32_t> rgb_;
};

}  // namespace taliro::bench
