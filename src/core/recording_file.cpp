/*
 * Finds where the recording starts in a file and ties that place to the bytes it was measured on.
 * open maps the file and hands the bytes to of, which calls locateRecording once and keeps the
 * result.
 */
#include "core/recording_file.h"

#include "platform/elf_image.h"
#include "platform/pe_image.h"

namespace taliro::core {

RecordingStart locateRecording(std::string_view image) {
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x
  // escape.
  if (image.starts_with("\x7f"
                        "ELF")) {
    return {platform::bareImageLength(image), RecordingPlacement::behindElfPlayer};
  }
  if (platform::isPeImage(image))
    return {platform::bareImageLengthPe(image), RecordingPlacement::behindPePlayer};
  return {0, RecordingPlacement::dataOnly};
}

std::string_view recordingIn(std::string_view image) {
  return image.substr(locateRecording(image).offset);
}

Result<RecordingFile> RecordingFile::open(const std::string& path) {
  auto map = platform::MappedFile::open(path);
  if (!map) return makeError(path + ": " + map.error().what);
  if (map->bytes().empty()) return makeError(path + ": is empty");
  RecordingFile file = of(map->bytes());
  // A moved map keeps its address, so the view stays good.
  file.map_ = std::move(*map);
  return file;
}

RecordingFile RecordingFile::of(std::string_view image) {
  RecordingFile file;
  file.image_ = image;
  file.start_ = locateRecording(image);
  return file;
}

}  // namespace taliro::core
