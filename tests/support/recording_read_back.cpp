#include "support/recording_read_back.h"

#include <gtest/gtest.h>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/number_reading.h"
#include "core/text_splitting.h"
#include "core/tile_grid.h"
#include "graphics/drawing.h"
#include "graphics/picture_format.h"
#include "platform/elf_image.h"
#include "support/file_bytes.h"

namespace taliro::test {
namespace {

using core::splitBytes;
using core::splitText;

std::vector<std::int32_t> numbersOf(std::string_view entry) {
  std::vector<std::int32_t> numbers;
  for (std::string_view field : splitText(entry)) numbers.push_back(core::readNumber(field));
  return numbers;
}

}  // namespace

std::optional<ReadBackRecording> readRecordingFile(const std::string& path) {
  const std::string file = readWholeFile(path);
  const std::string_view bytes = std::string_view(file).substr(platform::bareImageLength(file));
  const auto sections = splitBytes(bytes, core::sectionMarker);
  EXPECT_EQ(sections.size(), 4u) << path;
  if (sections.size() != 4) return std::nullopt;
  ReadBackRecording recording;
  for (std::string_view field : splitText(sections[1])) recording.header.emplace_back(field);
  EXPECT_EQ(recording.header.size(), 7u);
  if (recording.header.size() != 7) return std::nullopt;
  recording.width = core::readNumber(recording.header[4]);
  recording.height = core::readNumber(recording.header[5]);
  recording.framesPerSecond = core::readNumber(recording.header[6]);
  const auto pictures = splitBytes(sections[0], core::frameSeparator);
  const auto tileLists = splitBytes(sections[2], core::frameSeparator);
  const auto pointers = splitBytes(sections[3], core::frameSeparator);
  EXPECT_EQ(tileLists.size(), pictures.size());
  EXPECT_EQ(pointers.size(), pictures.size());
  if (tileLists.size() != pictures.size() || pointers.size() != pictures.size()) return std::nullopt;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    ReadBackFrame frame;
    for (std::string_view picture : splitBytes(pictures[i], core::tileSeparator))
      frame.pictures.emplace_back(picture);
    frame.tileNumbers = numbersOf(tileLists[i]);
    const std::vector<std::int32_t> pointer = numbersOf(pointers[i]);
    EXPECT_EQ(frame.tileNumbers.size(), frame.pictures.size()) << "frame " << i + 1;
    EXPECT_EQ(pointer.size(), 2u) << "frame " << i + 1;
    if (frame.tileNumbers.size() != frame.pictures.size() || pointer.size() != 2) return std::nullopt;
    frame.pointer.x = pointer[0];
    frame.pointer.y = pointer[1];
    recording.frames.push_back(std::move(frame));
  }
  return recording;
}

TileComposer::TileComposer(const ReadBackRecording& recording)
    : picture_(
          graphics::Picture::create(recording.width, recording.height, 0xFF000000u, graphics::maxPanelPixels)
              .value()) {}

// Tiles drawn before one that fails to decode stay on the picture.
bool TileComposer::compose(const ReadBackFrame& frame) {
  const core::TileSize size = core::tileSizeOf(picture_.width(), picture_.height());
  // Relies on as many tile numbers as pictures, which readRecordingFile checks; a frame built by
  // hand must keep to it.
  for (std::size_t i = 0; i < frame.pictures.size(); ++i) {
    const std::string& bytes = frame.pictures[i];
    auto tile = graphics::decodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    // The streamed text is evaluated only on failure, so error() is not asked of a decoded tile.
    EXPECT_TRUE(tile) << "tile " << frame.tileNumbers[i] << ": " << tile.error().what;
    if (!tile) return false;
    const core::TileOrigin origin = core::tileOrigin(frame.tileNumbers[i], size);
    graphics::drawPicture(picture_, *tile, origin.x, origin.y);
  }
  return true;
}

}  // namespace taliro::test
