#include "taliro/pack/frame_files.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "graphics/jpeg_codec.h"
#include "graphics/picture_format.h"
#include "platform/input_file.h"

#include "taliro/output/capped_file.h"
#include "taliro/pack/png_reader.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool hasPictureExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 may be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Every entry named as a picture, whatever it is: one that is not a readable regular file (a link to
// nothing, a FIFO, a device) is refused by the check of each frame file, never silently left out.
Result<std::vector<std::string>> picturesInFolder(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (hasPictureExtension(it->path())) files.push_back(it->path().string());
  }
  if (error) return makeError(folder.string() + ": cannot list the folder (" + error.message() + ")");
  std::sort(files.begin(), files.end(), naturalLess);
  return files;
}

// Skips leading zeros so that digit runs compare by length first, then digit by digit.
std::string_view digitRun(std::string_view text, std::size_t& at) {
  // Moves at past the whole run, zeros included, although the returned view leaves them out. One
  // digit is kept, so "000" gives "0" and not an empty run.
  const std::size_t start = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  std::string_view run = text.substr(start, at - start);
  while (run.size() > 1 && run.front() == '0') run.remove_prefix(1);
  return run;
}

// The first bytes of a frame file; fewer, or none, when it is shorter or cannot be read.
std::string leadingBytes(const std::string& path, std::size_t count) {
  auto input = platform::InputFile::open(path);
  if (!input) return {};
  std::string bytes(count, '\0');
  const ssize_t got = ::read(input->fd(), bytes.data(), count);
  bytes.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  return bytes;
}

// A frame file libjpeg only warns about (truncated, corrupt data) is refused rather than packed with grey
// rows.
Result<RgbImage> decodeJpegFrame(std::string_view bytes) {
  Result<graphics::Picture> picture =
      graphics::decodeJpeg(graphics::asBytes(bytes), graphics::JpegWarnings::failOnAny);
  if (!picture) return makeError("not a readable JPEG file (" + picture.error().what + ")");
  if (!fitsFrameLimits(picture->width(), picture->height())) {
    return makeError("the JPEG picture is larger than a frame may be");
  }
  return rgbImageOf(*picture);
}

}  // namespace

bool looksLikeJpeg(std::string_view bytes) {
  return bytes.starts_with("\xff\xd8\xff");
}

bool isJpegFile(const std::string& path) {
  return looksLikeJpeg(leadingBytes(path, 3));
}

// Walks both names in step, taking a pair of digit runs as one unit and other characters byte by
// byte. For "frame2" and "frame10" the runs are "2" and "10", and the shorter run is the smaller
// number. No run is converted to an integer, so long ones cannot overflow.
bool naturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const std::string_view left = digitRun(a, i);
      const std::string_view right = digitRun(b, j);
      if (left.size() != right.size()) return left.size() < right.size();
      if (left != right) return left < right;
      // digitRun has already moved i and j past both runs, so the single-character step below must
      // be skipped.
      continue;
    }
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // At least one name is used up here, so the one with nothing left sorts first: "frame" before
  // "frame2".
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  // For example "frame01" and "frame1" tie above, and the plain comparison puts "frame01" first.
  return a < b;  // equal up to zero padding: keep a strict order
}

Result<std::vector<std::string>> listFrameFiles(const std::vector<std::string>& inputs) {
  std::vector<std::string> files;
  for (const std::string& input : inputs) {
    std::error_code error;
    if (!fs::is_directory(input, error)) {
      files.push_back(input);
      continue;
    }
    auto folder = picturesInFolder(input);
    if (!folder) return folder.error();
    if (folder->empty()) return makeError(input + ": the folder holds no PNG or JPEG files");
    files.insert(files.end(), folder->begin(), folder->end());
  }
  if (files.empty()) return makeError("no frames given: name frame files, a folder of them, or --demo");
  // Each file is looked at before any is read, so that a FIFO, a device or a link to nothing is named at
  // once rather than waited on or found halfway through.
  for (const std::string& file : files) {
    if (auto input = platform::InputFile::open(file); !input)
      return makeError(file + ": " + input.error().what);
  }
  return files;
}

bool isFrameFile(const std::string& path) {
  if (hasPictureExtension(path)) return true;
  const std::string leading = leadingBytes(path, 8);
  return looksLikePng(leading) || looksLikeJpeg(leading);
}

Result<RgbImage> readFrameFile(const std::string& path) {
  const Result<std::string> read =
      readCappedFile(path, {"the file", "the file is too large for a frame", maxFrameFileBytes});
  if (!read) return read.error();
  const std::string& bytes = read.value();
  // A JPEG file named .png is therefore still decoded as JPEG.
  Result<RgbImage> image = looksLikePng(bytes) ? decodePng(bytes)
                           : looksLikeJpeg(bytes)
                               ? decodeJpegFrame(bytes)
                               : Result<RgbImage>(makeError("neither a PNG nor a JPEG file"));
  if (!image) return makeError(path + ": " + image.error().what);
  return image;
}

}  // namespace taliro::tools
