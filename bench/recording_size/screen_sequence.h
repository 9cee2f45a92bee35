#pragma once
// A desktop drawn by code, frame by frame, the same on every run: an editor that scrolls now and then,
// a terminal that prints a line every few frames, a browser page with a photo, photo slides, a clock
// in the task bar and a moving pointer drawn into the picture. Any frame can be made on its own.
#include <cstdint>
#include <map>
#include <vector>

#include "taliro/rgb_image.h"

namespace bench {

class ScreenSequence {
 public:
  ScreenSequence(std::int32_t width, std::int32_t height);
  // Frame index from 0, at 10 frames per second.
  void draw(int index, taliro::tools::RgbImage& frame);

 private:
  struct Box {
    std::int32_t x, y, width, height;
  };
  void fill(taliro::tools::RgbImage& frame, Box box, std::uint32_t rgb) const;
  void window(taliro::tools::RgbImage& frame, Box box, std::uint32_t body) const;
  void textLine(taliro::tools::RgbImage& frame, Box clip, std::int32_t x, std::int32_t y, std::uint32_t seed,
                std::uint32_t background, bool syntaxColours) const;
  void glyph(taliro::tools::RgbImage& frame, Box clip, std::int32_t x, std::int32_t y, std::uint32_t code,
             std::uint32_t colour, std::uint32_t background) const;
  const std::vector<std::uint8_t>& photo(int slide, std::int32_t width, std::int32_t height);
  void pointer(taliro::tools::RgbImage& frame, std::int32_t x, std::int32_t y) const;

  std::int32_t width_, height_;
  int scale_;         // 1 up to 1080 rows, 2 at 2160, as a desktop scales its widgets
  double fontPixel_;  // screen pixels per cell of the made-up font
  std::int32_t advance() const { return static_cast<std::int32_t>(6 * fontPixel_); }
  Box editor_, terminal_, browser_, slides_, taskBar_;
  std::map<std::uint64_t, std::vector<std::uint8_t>> photos_;
};

}  // namespace bench
