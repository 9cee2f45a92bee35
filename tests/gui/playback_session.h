#pragma once
// Driving a playing recording with the mouse and keyboard, and reading back what it shows: pixels of
// its window, and the screenshot files it writes next to itself.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gui/player_window.h"
#include "support/bmp_fixture.h"
#include "support/file_bytes.h"
#include "taliro/recording_writer.h"

namespace taliro::test {

// One frame that paints the whole frame area in one colour (0xRRGGBB), the pointer near the bottom-right.
inline tools::RecordedFrame solidFrame(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  return {{{1, test::solidBmp(width, height, rgb)}}, {width - 30, height - 30}};
}

// A 24-bit bottom-up BMP as the player writes it, read back pixel by pixel.
struct BmpPicture {
  int width = 0;
  int height = 0;
  std::string bytes;

  static BmpPicture read(const std::string& bytes) {
    BmpPicture picture{0, 0, bytes};
    if (bytes.size() >= 54) {
      picture.width = static_cast<int>(field(bytes, 18));
      picture.height = static_cast<int>(field(bytes, 22));
    }
    return picture;
  }
  static std::uint32_t field(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
  }
  std::size_t rowSize() const { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }
  std::uint32_t rgb(int x, int y) const {
    const std::size_t at =
        54 + static_cast<std::size_t>(height - 1 - y) * rowSize() + static_cast<std::size_t>(x) * 3;
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16);
  }
};

// Waits until the screenshot file holds `size` bytes (the writer may still be at it when it first appears)
// and reads it.
inline BmpPicture readCompleteBmp(const std::filesystem::path& path, std::size_t size) {
  std::string bytes;
  waitUntil([&] {
    bytes = readWholeFile(path.string());
    return bytes.size() >= size;
  });
  return BmpPicture::read(bytes);
}

class PlaybackSession : public PlayerProcess {
 protected:
  void TearDown() override {
    PlayerProcess::TearDown();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // Starts the recording from a fresh folder and waits for the loader to have set the title.
  std::string startRecording(const tools::RecordingHeader& header,
                             const std::vector<tools::RecordedFrame>& frames,
                             const std::vector<std::string>& environment = {}) {
    const auto recording = tools::writeRecording(header, frames);
    EXPECT_TRUE(recording.ok());
    if (!recording.ok()) return {};
    const std::string path = writePlayableRecording(*recording);
    folder_ = std::filesystem::path(path).parent_path();
    player_ = std::make_unique<ChildProcess>(path, std::vector<std::string>{}, environment);
    window_ = waitForWindowTitled(header.title.value_or(""));
    return window_;
  }

  void pointerClick(int x, int y, const std::string& buttonAndRepeat) const {
    xdotool("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) + " click " +
            buttonAndRepeat);
  }
  void leftClick() const { pointerClick(100, 100, "1"); }
  void doubleClick() const { pointerClick(100, 100, "--repeat 2 --delay 40 1"); }

  // Opens the pop-up with the right button and picks its entry by keyboard: separators are not entries,
  // so 1 = "播放", 2 = "停止", 3 = "截图", 4 = "800*600", 5 = "1280*800", 6 = "1600*900".
  bool chooseFromPopUp(int entry) const {
    const std::size_t before = visibleWindows().size();
    pointerClick(100, 100, "3");
    if (!waitUntil([&] { return visibleWindows().size() > before; })) return false;
    std::string keys;
    for (int i = 0; i < entry; ++i) keys += " Down";
    xdotool("key" + keys + " Return");
    return waitUntil([&] { return visibleWindows().size() == before; });
  }

  // Input is handled in the order it comes: once the pop-up opened by a later right click is up, every
  // press before it has been handled. The pop-up is dismissed again.
  bool waitUntilInputHandled(int x = 100, int y = 100) const {
    const std::size_t before = visibleWindows().size();
    pointerClick(x, y, "3");
    if (!waitUntil([&] { return visibleWindows().size() > before; })) return false;
    xdotool("key Escape");
    return waitUntil([&] { return visibleWindows().size() == before; });
  }

  static std::vector<std::string> visibleWindows() {
    std::istringstream lines(commandOutput("xdotool search --onlyvisible --name '' 2>/dev/null"));
    std::vector<std::string> windows;
    for (std::string line; std::getline(lines, line);) windows.push_back(line);
    return windows;
  }

  // The colour (0xRRGGBB) of a pixel of the window's client area, as the X server holds it.
  std::uint32_t shownColour(int x, int y) const {
    const std::string text = commandOutput("import -window " + window_ + " -crop 1x1+" + std::to_string(x) +
                                           "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
    // The first line is a comment that starts with '#' as well.
    const auto hash = text.find('#', text.find('\n'));
    if (hash == std::string::npos || hash + 7 > text.size()) return 0xFFFFFFFF;
    return static_cast<std::uint32_t>(std::stoul(text.substr(hash + 1, 6), nullptr, 16));
  }

  bool waitForShownColour(int x, int y, std::uint32_t rgb) const {
    return waitUntil([&] { return shownColour(x, y) == rgb; });
  }

  std::filesystem::path screenshot(int frameNumber) const {
    return folder_ / (std::to_string(frameNumber) + ".bmp");
  }
  bool waitForScreenshot(int frameNumber) const {
    return waitUntil([&] { return std::filesystem::exists(screenshot(frameNumber)); });
  }
  BmpPicture readScreenshot(int frameNumber, std::size_t size) const {
    return readCompleteBmp(screenshot(frameNumber), size);
  }

  std::filesystem::path folder_;
  std::string window_;
};

}  // namespace taliro::test
