#pragma once
// Saves the whole draw panel as "<run directory>/<currentFrame>.bmp", replacing a file of that name.
#include <cstdint>
#include <string>
#include <string_view>

namespace taliro::playback {

std::string screenshotPath(std::string_view runDirectory, std::int32_t frameNumber);

// Creates or truncates the file and writes the bytes; false when any of it fails.
bool replaceFile(const std::string& path, std::string_view bytes);

// Silent: a folder without write permission simply gets no file.
void saveScreenshot();

}  // namespace taliro::playback
