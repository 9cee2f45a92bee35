/*
 * Paints an artificial desktop whose pixels depend only on the frame size and the index. The
 * constructor lays out the window boxes as fractions of the frame; draw then paints from back to
 * front, so the order of its calls decides what covers what. Text runs through textLine to glyph,
 * and shapes, lengths and colours come from hashed seeds instead of a random generator. The one
 * state that changes between calls is the photo cache, which saves time without altering pixels
 * but means that one object must not draw on two threads at once.
 */
#include "recording_size/screen_sequence.h"

#include <algorithm>
#include <cmath>

namespace bench {
namespace {

using taliro::tools::RgbImage;

// Unsigned arithmetic wraps in a defined way, so the result is the same on every platform. Any
// change to the constants changes all text and photos, and with them the measured sizes.
std::uint32_t hash(std::uint32_t a, std::uint32_t b = 0) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

std::uint8_t channel(std::uint32_t rgb, int shift) {
  return static_cast<std::uint8_t>((rgb >> shift) & 0xFF);
}

// Coverage must lie between 0 and of. Black over white at 4 of 16 gives 255 * 12 / 16, cut to 191.
std::uint8_t blend(std::uint8_t over, std::uint8_t under, int coverage, int of) {
  return static_cast<std::uint8_t>((over * coverage + under * (of - coverage)) / of);
}

// The first entry is the colour a line of code starts with; entries 1 to 3 also colour the window
// buttons. textLine picks with % 5, which has to match the length.
constexpr std::uint32_t syntax[] = {0x1F1F1F, 0x0033B3, 0x871094, 0x067D17, 0x8C8C8C};

}  // namespace

// The scale is the rounded height over 1080, raised to at least 1: 600 rows give 1 and 2160 give
// 2. At 200 rows it would round to 0, and glyph would divide by a zero fontPixel_.
ScreenSequence::ScreenSequence(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      scale_(std::max(1, static_cast<int>(std::lround(height / 1080.0)))),
      fontPixel_(1.6 * scale_) {
  const auto at = [&](double x, double y, double w, double h) {
    return Box{static_cast<std::int32_t>(x * width), static_cast<std::int32_t>(y * height),
               static_cast<std::int32_t>(w * width), static_cast<std::int32_t>(h * height)};
  };
  editor_ = at(0.02, 0.09, 0.52, 0.82);
  terminal_ = at(0.57, 0.09, 0.41, 0.38);
  browser_ = at(0.57, 0.50, 0.25, 0.41);
  slides_ = at(0.84, 0.50, 0.14, 0.41);
  taskBar_ = at(0, 0.955, 1, 0.045);
}

void ScreenSequence::fill(RgbImage& frame, Box box, std::uint32_t rgb) const {
  // Clamping both ends lets a box hang over the edge or lie wholly outside, in which case the loop
  // does not run.
  for (std::int32_t y = std::max(0, box.y); y < std::min(height_, box.y + box.height); ++y) {
    unsigned char* p = frame.row(y) + std::size_t(std::max(0, box.x)) * 3;
    for (std::int32_t x = std::max(0, box.x); x < std::min(width_, box.x + box.width); ++x, p += 3) {
      p[0] = channel(rgb, 16), p[1] = channel(rgb, 8), p[2] = channel(rgb, 0);
    }
  }
}

void ScreenSequence::window(RgbImage& frame, Box box, std::uint32_t body) const {
  const std::int32_t bar = 28 * scale_;
  // The border is a box one pixel larger on each side, of which the title bar and the body then
  // cover all but the rim.
  fill(frame, {box.x - 1, box.y - 1, box.width + 2, box.height + 2}, 0x9A9A9A);
  fill(frame, {box.x, box.y, box.width, bar}, 0xDEDEDE);
  fill(frame, {box.x, box.y + bar, box.width, box.height - bar}, body);
  for (int i = 0; i < 3; ++i) {
    fill(frame, {box.x + box.width - (24 + 22 * i) * scale_, box.y + 8 * scale_, 12 * scale_, 12 * scale_},
         syntax[i + 1]);
  }
}

// A glyph of a made-up font: 5x9 cells of fontPixel_ screen pixels each, smoothed by 4x4 supersampling,
// as a rasteriser's anti-aliasing would.
void ScreenSequence::glyph(RgbImage& frame, Box clip, std::int32_t x, std::int32_t y, std::uint32_t code,
                           std::uint32_t colour, std::uint32_t background) const {
  // The two forced bits guarantee some ink: bit 20 is column 0 of row 4, and bit 0 is reached
  // through the % 32 by cell 32, column 2 of row 6.
  const std::uint32_t bits = hash(code, 77) | 0x00100001u;
  const auto inked = [&](int cx, int cy) {
    if (cx < 0 || cx >= 5 || cy < 1 || cy >= 9) return false;
    return ((bits >> ((cy * 5 + cx) % 32)) & 1) != 0;
  };
  // At scale 1 a cell is 9 pixels wide, cut from 9.6, the same value as advance(), so neighbouring
  // glyphs neither overlap nor drift apart.
  const int cellWidth = static_cast<int>(6 * fontPixel_), cellHeight = static_cast<int>(10 * fontPixel_);
  for (int gy = 0; gy < cellHeight; ++gy) {
    const std::int32_t py = y + gy;
    if (py < clip.y || py >= clip.y + clip.height) continue;
    for (int gx = 0; gx < cellWidth; ++gx) {
      const std::int32_t px = x + gx;
      if (px < clip.x || px >= clip.x + clip.width) continue;
      int coverage = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          // Counts how many of 16 sample points hit ink. With fontPixel_ 1.6, pixel gx 1 samples
          // columns 0, 0, 1 and 1, so an edge between them comes out half covered.
          coverage += inked(static_cast<int>((gx + sx / 4.0 + 0.3) / fontPixel_),
                            static_cast<int>((gy + sy / 4.0) / fontPixel_));
        }
      }
      // Pixels without ink are left alone, and the others blend with the background argument, not
      // with the frame. Callers must therefore pass the colour already painted there.
      if (coverage == 0) continue;
      unsigned char* p = frame.row(py) + std::size_t(px) * 3;
      for (int c = 0; c < 3; ++c) {
        p[c] = blend(channel(colour, 16 - 8 * c), channel(background, 16 - 8 * c), coverage, 16);
      }
    }
  }
}

void ScreenSequence::textLine(RgbImage& frame, Box clip, std::int32_t x, std::int32_t y, std::uint32_t seed,
                              std::uint32_t background, bool syntaxColours) const {
  const int indent = static_cast<int>(hash(seed, 1) % 4) * 4;
  const int length = static_cast<int>(hash(seed, 2) % 70);
  std::uint32_t colour = syntaxColours ? syntax[0] : 0xD0D0D0;
  for (int i = 0; i < length; ++i) {
    const std::uint32_t code = hash(seed, 10 + i);
    if (code % 7 == 0) {  // a word ends; the next may take another colour
      if (syntaxColours) colour = syntax[hash(seed, 500 + i) % 5];
      // The position comes from i, so a skipped glyph still leaves a gap one character wide.
      continue;
    }
    glyph(frame, clip, x + (indent + i) * advance(), y, code % 64, colour, background);
  }
}

// A picture of smooth colour fields with fine grain, different for every slide.
const std::vector<std::uint8_t>& ScreenSequence::photo(int slide, std::int32_t width, std::int32_t height) {
  // Width and height get 20 bits each, so both must stay below 1048576 for keys to be distinct.
  const std::uint64_t key =
      (std::uint64_t(slide) << 40) | (std::uint64_t(width) << 20) | std::uint64_t(height);
  auto found = photos_.find(key);
  if (found != photos_.end()) return found->second;
  // Emptying the map bounds its memory but ends the life of references returned earlier, so a
  // caller must finish with one before asking for another photo.
  if (photos_.size() > 8) photos_.clear();
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 3);
  const double f1 = 2.0 + hash(slide, 1) % 5, f2 = 3.0 + hash(slide, 2) % 7,
               phase = hash(slide, 3) % 628 / 100.0;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const double a = std::sin(f1 * u * 3.1 + phase) * std::cos(f2 * v * 2.3),
                   b = std::sin((u + v) * f2 + phase);
      const int grain = static_cast<int>(hash(x + slide * 7919, y) % 13) - 6;
      std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 3];
      // The sum can reach from -6 to 246, so without the clamp a dark pixel would wrap round to a
      // bright one.
      p[0] = static_cast<std::uint8_t>(std::clamp(int(120 + 90 * a + 30 * b) + grain, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(int(110 + 60 * b - 40 * a * v) + grain, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(int(90 + 70 * v + 50 * a * b) + grain, 0, 255));
    }
  }
  return photos_.emplace(key, std::move(pixels)).first->second;
}

void ScreenSequence::pointer(RgbImage& frame, std::int32_t x, std::int32_t y) const {
  for (int row = 0; row < 19 * scale_; ++row) {
    const int r = row / scale_;
    const int span = std::min(r, 11);
    for (int col = 0; col <= span * scale_; ++col) {
      const std::int32_t px = x + col, py = y + row;
      if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
      // Black outline, white inside: in row 5 at scale 1, columns 0 and 5 are black and 1 to 4
      // white.
      const bool edge = col / scale_ == 0 || col / scale_ == span || r == 18;
      unsigned char* p = frame.row(py) + std::size_t(px) * 3;
      p[0] = p[1] = p[2] = edge ? 0 : 255;
    }
  }
}

void ScreenSequence::draw(int index, RgbImage& frame) {
  frame.width = width_, frame.height = height_;
  frame.pixels.resize(std::size_t(width_) * height_ * 3);
  fill(frame, {0, 0, width_, height_}, 0x2E5E7E);
  const std::int32_t bar = 28 * scale_, lineHeight = static_cast<std::int32_t>(13 * fontPixel_);

  // The editor scrolls by three lines every 5 frames; its cursor blinks.
  window(frame, editor_, 0xFFFFFF);
  const Box editorText{editor_.x + 4, editor_.y + bar + 4, editor_.width - 8, editor_.height - bar - 8};
  // Integer division holds the text still for five frames. The line number is the seed, so the
  // line at row 3 in frame 4 stands at row 0 in frame 5, as in real scrolling.
  const int firstLine = index / 5 * 3;
  for (int line = 0; line * lineHeight < editorText.height; ++line) {
    textLine(frame, editorText, editorText.x + 4, editorText.y + line * lineHeight, firstLine + line,
             0xFFFFFF, true);
  }
  if (index / 5 % 2 == 0)
    fill(frame, {editorText.x + 200 * scale_, editorText.y + 5 * lineHeight, 2 * scale_, 14 * scale_}, 0);

  // The terminal prints a line every 4 frames, the last lines at the bottom.
  window(frame, terminal_, 0x1E1E1E);
  const Box terminalText{terminal_.x + 4, terminal_.y + bar + 4, terminal_.width - 8,
                         terminal_.height - bar - 8};
  // The seed below works out as 100000 + index / 4 + row, so each step moves the lines up by one.
  // The large offset keeps them different from the editor's lines.
  const int rows = terminalText.height / lineHeight, printed = index / 4 + rows;
  for (int row = 0; row < rows; ++row) {
    textLine(frame, terminalText, terminalText.x, terminalText.y + row * lineHeight,
             100000 + printed - rows + row, 0x1E1E1E, false);
  }

  // The browser: a page with a heading, a photo and text; the slides change every 6 seconds.
  window(frame, browser_, 0xFFFFFF);
  const Box photoBox{browser_.x + 12 * scale_, browser_.y + bar + 40 * scale_, browser_.width - 24 * scale_,
                     browser_.height / 2};
  fill(frame, {browser_.x + 12 * scale_, browser_.y + bar + 10 * scale_, browser_.width / 2, 18 * scale_},
       0x3060A0);
  const auto drawPhoto = [&](Box box, int slide) {
    const std::vector<std::uint8_t>& pixels = photo(slide, box.width, box.height);
    for (std::int32_t y = 0; y < box.height; ++y) {
      // Copies whole rows without clipping, so the box must lie inside the frame.
      std::copy_n(&pixels[std::size_t(y) * box.width * 3], std::size_t(box.width) * 3,
                  frame.row(box.y + y) + std::size_t(box.x) * 3);
    }
  };
  drawPhoto(photoBox, 1000);
  const Box pageText{browser_.x + 12 * scale_, photoBox.y + photoBox.height + 8, browser_.width - 24 * scale_,
                     browser_.y + browser_.height - photoBox.y - photoBox.height - 8};
  for (int line = 0; line * lineHeight < pageText.height; ++line) {
    textLine(frame, pageText, pageText.x, pageText.y + line * lineHeight, 200000 + line, 0xFFFFFF, true);
  }
  window(frame, slides_, 0x000000);
  drawPhoto({slides_.x, slides_.y + bar, slides_.width, slides_.height - bar}, index / 60);

  // The task bar with a clock that ticks every second.
  fill(frame, taskBar_, 0x202830);
  const int seconds = 9 * 3600 + 41 * 60 + index / 10;
  const std::int32_t clockX = width_ - 90 * scale_, clockY = taskBar_.y + (taskBar_.height - 10 * scale_) / 2;
  // Frame 0 is 34860 seconds, which gives 0, 9, 4, 1, 0, 0. The i + i / 2 below leaves an empty
  // place after each pair.
  const int digits[] = {seconds / 36000,   seconds / 3600 % 10, seconds / 600 % 6,
                        seconds / 60 % 10, seconds % 60 / 10,   seconds % 10};
  for (int i = 0; i < 6; ++i)
    glyph(frame, taskBar_, clockX + (i + i / 2) * advance(), clockY, 900 + digits[i], 0xF0F0F0, 0x202830);

  // The pointer travels over the editor and the terminal.
  const double t = index / 10.0;
  // Drawn last so that nothing covers it; the sines keep its tip between 10 and 90 percent of the
  // width and 15 and 85 percent of the height.
  pointer(frame, static_cast<std::int32_t>(width_ * (0.5 + 0.4 * std::sin(t * 0.7))),
          static_cast<std::int32_t>(height_ * (0.5 + 0.35 * std::sin(t * 1.1 + 1))));
}

}  // namespace bench
