#pragma once
// Small videos made and read back in the tests: screen-like frames (a flat desktop, a window, a block
// that moves with the frame number) and what a written file decodes to.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/recording_files.h"
#include "taliro/rgb_image.h"
#include "taliro/video/video_reader.h"
#include "taliro/video/video_writer.h"

namespace taliro::tools::video::test {

struct Rgb {
  unsigned char red, green, blue;
};

inline constexpr Rgb desktop{40, 90, 160};
inline constexpr Rgb window{235, 235, 230};
inline constexpr Rgb block{200, 30, 40};

inline void fill(RgbImage& image, std::int32_t x0, std::int32_t y0, std::int32_t width, std::int32_t height,
                 Rgb colour) {
  for (std::int32_t y = std::max(0, y0); y < std::min(image.height, y0 + height); ++y) {
    for (std::int32_t x = std::max(0, x0); x < std::min(image.width, x0 + width); ++x) {
      unsigned char* p = image.row(y) + x * 3;
      p[0] = colour.red;
      p[1] = colour.green;
      p[2] = colour.blue;
    }
  }
}

// Frame n (from 0): the block moves by half its side from frame to frame, so neighbouring frames differ
// far more than a codec's loss.
inline std::int32_t blockSide(std::int32_t width, std::int32_t height) {
  return std::max(4, std::min(width, height) / 2);
}
inline std::int32_t blockLeft(std::int32_t width, std::int32_t side, int n) {
  return (n * side / 2) % std::max(1, width - side);
}

inline RgbImage screenFrame(std::int32_t width, std::int32_t height, int n) {
  RgbImage image{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 3)};
  fill(image, 0, 0, width, height, desktop);
  fill(image, width / 8, height / 8, width * 3 / 4, height * 3 / 4, window);
  const std::int32_t side = blockSide(width, height);
  fill(image, blockLeft(width, side, n), height / 2 - side / 2, side, side, block);
  return image;
}

inline graphics::PixelRows pixelsOf(const RgbImage& image) {
  return {.firstRow = image.pixels.data(),
          .strideBytes = static_cast<std::size_t>(image.width) * 3,
          .width = image.width,
          .height = image.height};
}

// The mean absolute difference of the colour channels over the top-left width x height pixels.
inline double meanDifference(const RgbImage& a, const RgbImage& b, std::int32_t width, std::int32_t height) {
  double sum = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width * 3; ++x) sum += std::abs(int{a.row(y)[x]} - int{b.row(y)[x]});
  }
  return sum / (double(width) * height * 3);
}

// Colour at half resolution costs the most at the edges of small, colourful frames like these.
inline constexpr double lossyTolerance = 8.0;

// The decoded picture shows screenFrame n: within tolerance of it (0: exactly), nearer to it than to
// its neighbours, and with the block's colour right (a wrong colour matrix shows most in saturated
// colours).
inline void expectShowsFrame(const RgbImage& decoded, std::int32_t width, std::int32_t height, int n,
                             double tolerance) {
  const double own = meanDifference(decoded, screenFrame(width, height, n), width, height);
  EXPECT_LE(own, tolerance) << "frame " << n;
  for (int other : {n - 1, n + 1}) {
    if (other < 0) continue;
    EXPECT_LT(2 * own, meanDifference(decoded, screenFrame(width, height, other), width, height))
        << "frame " << n << " looks like frame " << other;
  }
  const std::int32_t side = blockSide(width, height);
  const unsigned char* pixel = decoded.row(height / 2) + (blockLeft(width, side, n) + side / 2) * 3;
  EXPECT_NEAR(pixel[0], block.red, tolerance + 2) << "frame " << n;
  EXPECT_NEAR(pixel[1], block.green, tolerance + 2) << "frame " << n;
  EXPECT_NEAR(pixel[2], block.blue, tolerance + 2) << "frame " << n;
}

struct DecodedFrame {
  FrameTime time;
  RgbImage image;
};

// Every frame of the file, at its coded size.
inline std::vector<DecodedFrame> decodeAll(const std::string& path) {
  std::vector<DecodedFrame> frames;
  auto reader = VideoReader::open(path);
  EXPECT_TRUE(reader) << (reader ? "" : reader.error().what);
  if (!reader) return frames;
  for (;;) {
    auto time = (*reader)->decodeNext();
    EXPECT_TRUE(time) << (time ? "" : time.error().what);
    if (!time || !*time) break;
    (*reader)->holdLast();
    DecodedFrame frame{**time, {}};
    EXPECT_FALSE((*reader)->convertHeld(frame.image, (*reader)->info().width, (*reader)->info().height));
    frames.push_back(std::move(frame));
  }
  return frames;
}

// Writes frames 0 .. count - 1 of screenFrame and finishes; the error text when anything fails.
inline std::string writeVideo(const std::string& path, VideoSettings settings, int count) {
  auto writer = VideoWriter::create(path, settings);
  if (!writer) return writer.error().what;
  for (int n = 0; n < count; ++n) {
    const RgbImage frame = screenFrame(settings.sourceWidth, settings.sourceHeight, n);
    if (auto error = (*writer)->write(pixelsOf(frame))) return error->what;
  }
  if (auto error = (*writer)->finish()) return error->what;
  return "";
}

inline VideoSettings settingsFor(VideoFormat format, std::int32_t width, std::int32_t height, int fps) {
  return {.format = format,
          .sourceWidth = width,
          .sourceHeight = height,
          .width = width,
          .height = height,
          .framesPerSecond = fps};
}

// A fresh folder, removed with everything in it when the test ends.
class ScratchFolder {
 public:
  ScratchFolder() : path_(taliro::test::makeTemporaryFolder()) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  // The names in the folder, hidden ones too.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::string path_;
};

}  // namespace taliro::tools::video::test
