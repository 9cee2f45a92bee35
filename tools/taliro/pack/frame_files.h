#pragma once
// Frame files for `taliro pack`: which files, in which order, and their pixels.
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

// A frame file larger than this is refused before it is read.
inline constexpr std::uintmax_t maxFrameFileBytes = std::uintmax_t{256} << 20;

// Files are taken as given; a folder stands for its PNG and JPEG files in natural name order
// (frame2 before frame10). No frames at all is an error, and so is a file that is not a regular file.
Result<std::vector<std::string>> listFrameFiles(const std::vector<std::string>& inputs);

// A PNG or JPEG file, recognised by its leading bytes.
Result<RgbImage> readFrameFile(const std::string& path);
// Whether the file is meant as a frame: named .png, .jpg or .jpeg, or starting like a PNG or JPEG file.
bool isFrameFile(const std::string& path);

// Whether the bytes, or the file's first bytes, are those of a JPEG file.
bool looksLikeJpeg(std::string_view bytes);
bool isJpegFile(const std::string& path);

// Natural order: runs of digits compare by their value.
bool naturalLess(const std::string& a, const std::string& b);

}  // namespace taliro::tools
