#include "core/recording_file.h"

#include "platform/elf_image.h"
#include "platform/pe_image.h"

namespace taliro::core {

RecordingStart locateRecording(std::string_view image) {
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
  RecordingFile file;
  file.map_ = std::move(*map);
  file.start_ = locateRecording(file.map_.bytes());
  return file;
}

}  // namespace taliro::core
