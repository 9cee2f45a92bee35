#pragma once
// A recording file read back the way the player reads it (the bare ELF player skipped, the sections,
// frames, tiles and pointers split by the player's own rules), and its frames composed tile by tile on
// the grid the way the player paints them, without caption, counter or pointer mark.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/pointer_position.h"
#include "graphics/picture.h"

namespace taliro::test {

struct ReadBackFrame {
  std::vector<std::int32_t> tileNumbers;
  std::vector<std::string> pictures;
  core::PointerPosition pointer;
};

struct ReadBackRecording {
  std::vector<std::string> header;  // the fields, as GBK bytes
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t framesPerSecond = 0;
  std::vector<ReadBackFrame> frames;
};

// nullopt (with a test failure) when the file is not a complete recording: four sections, seven header
// fields, as many tile lists and pointers as frames, as many pictures as tile numbers in each frame.
std::optional<ReadBackRecording> readRecordingFile(const std::string& path);

// Paints frame after frame on one picture of the frame size, black at the start.
class TileComposer {
 public:
  explicit TileComposer(const ReadBackRecording& recording);
  // False (with a test failure) when a picture does not decode.
  bool compose(const ReadBackFrame& frame);
  const graphics::Picture& picture() const { return picture_; }

 private:
  graphics::Picture picture_;
};

}  // namespace taliro::test
