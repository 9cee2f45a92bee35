#pragma once
// Saves the whole draw panel as "<run directory>/<currentFrame>.bmp" ("\\" between them on Windows),
// replacing a file of that name.
#include <cstdint>
#include <string>
#include <string_view>

namespace taliro::playback {

std::string screenshotPath(std::string_view runDirectory, std::int32_t frameNumber);

// Silent: a folder without write permission simply gets no file.
void saveScreenshot();

}  // namespace taliro::playback
