// The video reader `taliro pack` takes frames from: the input is a video file, probed among the
// containers the reader takes, its stream opened, and its first frames decoded and turned into RGB.
// Any of it may refuse, with one line that names the file; none of it may crash, leak or keep a file
// open. The reader reads only through its own descriptor: a container that names other files or
// addresses gets none of them (no protocol is allowed and nested opens are refused).
//
// Limits of the harness, so that one run stays cheap: only videos of at most maxDecodedPixels pixels a
// frame are decoded, and at most maxDecodedFrames frames of each.
#include <dirent.h>

#include <cstdint>

#include "fuzz_support.h"
#include "memory_file.h"
#include "taliro/video/video_reader.h"

namespace {

using namespace taliro;
using namespace taliro::tools;

constexpr std::int64_t maxDecodedPixels = 1 << 20;
constexpr int maxDecodedFrames = 16;
constexpr std::int32_t convertedWidth = 40, convertedHeight = 30;

std::size_t openDescriptors() {
  DIR* folder = ::opendir("/proc/self/fd");
  fuzz::require(folder != nullptr, "the open descriptors can be listed");
  std::size_t count = 0;
  while (::readdir(folder) != nullptr) ++count;
  ::closedir(folder);
  return count;
}

bool namesTheFile(const Error& error, const std::string& path) {
  return error.what.rfind(path + ": ", 0) == 0 && error.what.find('\n') == std::string::npos;
}

void readFrames(video::VideoReader& reader, const std::string& path) {
  RgbImage image;
  for (int n = 0; n < maxDecodedFrames; ++n) {
    const Result<std::optional<video::FrameTime>> frame = reader.decodeNext();
    if (!frame) {
      fuzz::require(namesTheFile(frame.error(), path), "a frame that cannot be read is named with the file");
      return;
    }
    if (!*frame) return;
    reader.holdLast();
    if (const std::optional<Error> error = reader.convertHeld(image, convertedWidth, convertedHeight)) {
      fuzz::require(namesTheFile(*error, path), "a frame that cannot be converted is named with the file");
      continue;
    }
    fuzz::require(
        image.width == convertedWidth && image.height == convertedHeight &&
            image.pixels.size() == std::size_t{convertedWidth} * convertedHeight * RgbImage::channels,
        "a converted frame has the size asked for");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::MemoryFile input;
  input.hold(fuzz::textOf(data, size));
  // Counted afresh each run: libFuzzer itself opens pipes to its symbolizer between runs.
  const std::size_t descriptorsBefore = openDescriptors();
  const std::string path = input.path();
  {
    Result<std::unique_ptr<video::VideoReader>> reader = video::VideoReader::open(path, 1);
    if (!reader) {
      fuzz::require(namesTheFile(reader.error(), path), "a refused video is named with the file on one line");
    } else {
      const video::VideoInfo& info = (*reader)->info();
      fuzz::require(fitsFrameLimits(info.width, info.height), "an opened video's frames fit a recording");
      if (std::int64_t{info.width} * info.height <= maxDecodedPixels) readFrames(**reader, path);
    }
  }
  fuzz::require(openDescriptors() == descriptorsBefore, "the reader keeps no file open");
  return 0;
}
