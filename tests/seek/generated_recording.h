#pragma once
// Recordings made at random for the seeking tests, with everything a recording may hold: tiles of their
// cell's size and of other sizes, tile numbers outside 1 to 100, transparent pictures, pictures that do
// not decode (one of them a JPEG whose header is whole), frames whose picture and number counts differ,
// empty frames, frames the player would end on, and a caption.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "assets/pointer_mark.h"
#include "graphics/jpeg_codec.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "taliro/recording_writer.h"

namespace taliro::tools::seek::test {

struct GeneratedRecording {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t frameCount = 0;
  std::string bytes;
};

class RecordingGenerator {
 public:
  explicit RecordingGenerator(unsigned seed) : random_(seed) {}

  GeneratedRecording generate(std::int32_t width, std::int32_t height, std::int32_t frameCount) {
    width_ = width, height_ = height;
    std::vector<RecordedFrame> frames;
    for (std::int32_t n = 1; n <= frameCount; ++n) frames.push_back(frame(n == 1 ? 60 : between(0, 9)));
    std::vector<std::string> numberEntries, pointerEntries;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      numberEntries.push_back(tileListSectionOf({frames[i]}));
      pointerEntries.push_back(pointerSectionOf({frames[i]}));
      // Now and then a frame whose numbers do not match its pictures, or whose pointer entry is broken.
      const int odd = between(0, 19);
      if (odd == 0 && !frames[i].tiles.empty()) numberEntries.back() += "|7";
      if (odd == 1 && i > 0) pointerEntries.back() = "12";
    }
    const RecordingHeader header{
        .caption = platform::gbk("标题 caption"), .width = width, .height = height, .framesPerSecond = 10};
    std::string pictures = pictureSectionOf(frames);
    // The last frame must hold a picture, or it would not count as a frame.
    if (frames.back().tiles.empty()) pictures += safeBmp(3, 3);
    GeneratedRecording recording{width, height, frameCount, {}};
    // The last three frames lack their tile-number entries: the player would end on each of them.
    numberEntries.resize(numberEntries.size() - 3);
    recording.bytes = joinSections({pictures, headerSectionOf(header), joinWith(numberEntries, "BBBB"),
                                    joinWith(pointerEntries, "BBBB")});
    return recording;
  }

 private:
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  RecordedFrame frame(int tileCount) {
    RecordedFrame frame{{}, {between(-20, width_), between(-20, height_)}};
    for (int i = 0; i < tileCount; ++i) frame.tiles.push_back(tile());
    return frame;
  }

  TilePicture tile() {
    const std::int32_t tileWidth = width_ / 10, tileHeight = height_ / 10;
    const int number = between(0, 29) == 0 ? between(-15, 115) : between(1, 100);
    // The last column and row carry what the truncated tile size leaves over.
    const std::int32_t cellWidth = (number - 1) % 10 == 9 ? width_ - 9 * tileWidth : tileWidth;
    const std::int32_t cellHeight = (number - 1) / 10 == 9 ? height_ - 9 * tileHeight : tileHeight;
    switch (between(0, 19)) {
      case 0:
        return {number, safeBmp(cellWidth + between(1, 15), cellHeight + between(1, 15))};
      case 1:
        return {number, safeBmp(std::max(1, cellWidth - between(1, 5)), cellHeight)};
      case 2:
        if (const std::string icon = pointerIcon(); isSeparatorSafePicture(icon)) return {number, icon};
        return {number, safeBmp(cellWidth, cellHeight)};
      case 3:
        return {number, "BM not a picture"};
      case 4:
        return {number, brokenJpeg(cellWidth, cellHeight)};
      case 5:
      case 6:
        return {number, safeJpeg(cellWidth, cellHeight)};
      default:
        return {number, safeBmp(cellWidth, cellHeight)};
    }
  }

  // A picture with transparency: the pointer mark itself.
  static std::string pointerIcon() {
    return {reinterpret_cast<const char*>(assets::pointerMarkIco().data()), assets::pointerMarkIco().size()};
  }

  std::uint32_t colour() {
    // Bytes from 0x50 up never form a separator.
    return static_cast<std::uint32_t>(between(0x50, 0xF0) << 16 | between(0x50, 0xF0) << 8 |
                                      between(0x50, 0xF0));
  }

  std::string safeBmp(std::int32_t w, std::int32_t h) {
    for (;;) {
      std::string bmp = taliro::test::solidBmp(w, h, colour());
      if (isSeparatorSafePicture(bmp)) return bmp;
      ++w;
    }
  }

  std::string jpegOf(std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    const std::uint32_t c = colour();
    for (std::size_t i = 0; i < rgb.size(); ++i)
      rgb[i] = static_cast<std::uint8_t>((c >> (8 * (i % 3))) + i % 7);
    const graphics::PixelRows rows{rgb.data(), static_cast<std::size_t>(w * 3), w, h,
                                   graphics::PixelLayout::rgb24};
    return graphics::encodeJpeg(rows, between(60, 90)).value();
  }

  std::string safeJpeg(std::int32_t w, std::int32_t h) {
    for (;;) {
      std::string jpeg = jpegOf(w, h);
      if (isSeparatorSafePicture(jpeg)) return jpeg;
    }
  }

  // Whole up to a few bytes into its scan: the header promises a picture that never decodes.
  std::string brokenJpeg(std::int32_t w, std::int32_t h) {
    for (;;) {
      std::string jpeg = jpegOf(w, h);
      jpeg.resize(std::min(jpeg.size() - 2, jpeg.find("\xFF\xDA") + 20));
      if (isSeparatorSafePicture(jpeg)) return jpeg;
    }
  }

  std::mt19937 random_;
  std::int32_t width_ = 0, height_ = 0;
};

}  // namespace taliro::tools::seek::test
