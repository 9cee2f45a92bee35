#pragma once
// Small recordings for the export tests, written with the recording writer, and the pictures the
// player shows for them, composed by the core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_fixture.h"
#include "support/recording_files.h"
#include "taliro/export/composed_recording.h"
#include "taliro/recording_writer.h"
#include "taliro/rgb_image.h"
#include "video/video_fixtures.h"

namespace taliro::tools::test {

struct RecordingShape {
  std::int32_t width = 60;
  std::int32_t height = 40;
  std::int32_t framesPerSecond = 10;
  int frameCount = 6;
  std::optional<std::string> caption;
  std::optional<std::string> password;  // GBK
};

// Frame 1 is a grey desktop; every later frame paints one more tile in a colour of its own, and the
// pointer moves along.
inline std::string recordingBytes(const RecordingShape& shape) {
  std::vector<RecordedFrame> frames;
  frames.push_back({{{1, taliro::test::solidBmp(shape.width, shape.height, 0x808890)}}, {2, 2}});
  const std::int32_t tileWidth = shape.width / 10;
  const std::int32_t tileHeight = shape.height / 10;
  for (int n = 2; n <= shape.frameCount; ++n) {
    // Channels of the form 0xN8 never make the separator bytes "AAAA" or "BBBB" in a tile.
    const auto channel = [n](int step) { return std::uint32_t(((n * step) % 16) * 16 + 8); };
    const std::uint32_t colour = (channel(7) << 16) | (channel(3) << 8) | channel(5);
    const std::int32_t tile = 11 + 11 * ((n - 2) % 8);  // down the diagonal
    frames.push_back(
        {{{tile, taliro::test::solidBmp(tileWidth, tileHeight, colour)}}, {2 + 4 * n, 2 + 2 * n}});
  }
  const RecordingHeader header{.title = "export",
                               .caption = shape.caption,
                               .password = shape.password,
                               .width = shape.width,
                               .height = shape.height,
                               .framesPerSecond = shape.framesPerSecond};
  auto bytes = writeRecording(header, frames);
  EXPECT_TRUE(bytes) << bytes.error().what;
  return bytes ? *bytes : std::string();
}

// The recording behind the built player, as a user has it.
inline std::string recordingFile(const RecordingShape& shape) {
  return taliro::test::writePlayableRecording(recordingBytes(shape));
}

// A recording of a few hundred bytes whose header promises frames of this size, behind the player.
inline std::string promisingRecording(std::int32_t width, std::int32_t height) {
  auto bytes = writeRecording({.title = "large", .width = width, .height = height, .framesPerSecond = 10},
                              {{{{1, taliro::test::solidBmp(2, 2, 0x808890)}}, {1, 1}}});
  EXPECT_TRUE(bytes) << bytes.error().what;
  return taliro::test::writePlayableRecording(bytes ? *bytes : std::string());
}

// The pictures the player shows for frames 1 to frameCount.
inline std::vector<RgbImage> playerPictures(const std::string& path, core::CompositionLayers layers = {},
                                            const std::string& password = "") {
  std::vector<RgbImage> pictures;
  auto recording = ComposedRecording::open(path, layers);
  EXPECT_TRUE(recording) << recording.error().what;
  if (!recording) return pictures;
  EXPECT_FALSE((*recording)->unlock(password));
  while ((*recording)->framesComposed() < (*recording)->frameCount()) {
    // A frame that fails is not composed: going on would ask for it for ever.
    if (auto error = (*recording)->composeNext()) {
      ADD_FAILURE() << error->what;
      break;
    }
    pictures.push_back(rgbImageOf((*recording)->picture()));
  }
  return pictures;
}

}  // namespace taliro::tools::test
