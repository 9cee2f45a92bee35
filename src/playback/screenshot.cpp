#include "playback/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"
#include "recording/recording_model.h"
#include "ui/main_window.h"

namespace taliro::playback {

std::string screenshotPath(std::string_view runDirectory, std::int32_t frameNumber) {
  std::string path(runDirectory);
  path += '/';
  path += std::to_string(frameNumber);
  path += ".bmp";
  return path;
}

bool replaceFile(const std::string& path, std::string_view bytes) {
  // A planted link must not redirect the write to some other file of the user's.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool written = true;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::close(fd) == 0 && written;
}

void saveScreenshot() {
  const std::string path = screenshotPath(platform::runDirectory(), recording::recordingModel().currentFrame);
  // An empty picture still leaves an empty file behind, as a failed capture always did.
  replaceFile(path, ui::画板1().pictureAsBmp());
}

}  // namespace taliro::playback
