/*
 * Saves a picture as a PNG, first beside the recording and, if that fails, in the current folder.
 * saveFramePng() tries the two places through writeInto(), which has writePng() fill a temporary
 * file and then renames it. An empty optional means success at each of these steps.
 */
#include "taliro/view/frame_png.h"

#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "taliro/view/picture_scaling.h"

namespace taliro::tools::view {
namespace {

namespace fs = std::filesystem;

std::optional<Error> writePng(const graphics::Picture& picture, const fs::path& path) {
  std::vector<std::uint8_t> rgb;
  croppedRgb(picture, 0, 0, picture.width(), picture.height(), rgb);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows are packed without gaps. No colour map is passed,
  // as the format is plain RGB.
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  const std::string message = image.message;
  png_image_free(&image);
  if (!written) return makeError(message.empty() ? "cannot be written" : message);
  return std::nullopt;
}

// Writes beside the final name and renames, so a failed write leaves nothing behind.
std::optional<Error> writeInto(const graphics::Picture& picture, const fs::path& target) {
  fs::path staging = target;
  // The same folder keeps the rename within one file system, and the process id keeps two running
  // programs from sharing a temporary file.
  staging += ".partial-" + std::to_string(getpid());
  if (auto error = writePng(picture, staging)) {
    std::error_code ignored;
    // This overload reports through its argument instead of throwing, so the write error is the
    // one returned.
    fs::remove(staging, ignored);
    return error;
  }
  std::error_code renamed;
  fs::rename(staging, target, renamed);
  if (!renamed) return std::nullopt;
  std::error_code ignored;
  fs::remove(staging, ignored);
  return makeError(renamed.message());
}

}  // namespace

std::string framePngName(const std::string& recordingPath, std::int32_t frame) {
  // stem() drops the folder and only the last extension: /tmp/demo.v2.taliro gives
  // demo.v2-frame-12.png.
  return fs::path(recordingPath).stem().string() + "-frame-" + std::to_string(frame) + ".png";
}

Result<std::string> saveFramePng(const graphics::Picture& picture, const std::string& recordingPath,
                                 std::int32_t frame) {
  if (picture.empty()) return makeError("the frame has no pixels");
  const std::string name = framePngName(recordingPath, frame);
  // Made absolute first, since a bare name such as demo.taliro has an empty parent path.
  const fs::path beside = fs::absolute(fs::path(recordingPath)).parent_path() / name;
  const std::optional<Error> first = writeInto(picture, beside);
  if (!first) return beside.string();
  const fs::path here = fs::current_path() / name;
  if (!writeInto(picture, here)) return here.string();
  // Gives the reason of the first failure only, the one beside the recording.
  return makeError("neither " + beside.parent_path().string() + " nor the current folder takes " + name +
                   " (" + first->what + ")");
}

}  // namespace taliro::tools::view
