#pragma once
// Whole-process tests of the Windows player under Wine: a private X server per test, the player (or a
// recording behind it) started in the test run's Wine prefix, and the windows it shows found by its
// process id, which Wine puts on every window of the process.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/playback_session.h"
#include "support/child_process.h"
#include "support/recording_files.h"
#include "support/x_windows.h"
#include "support/xvfb_session.h"
#include "taliro/recording_writer.h"

namespace taliro::test {

// Wine's first start in a prefix takes seconds more than the player's own start does.
inline constexpr std::chrono::seconds wineStart{30};

class WinePlayer : public ::testing::Test {
 protected:
  void SetUp() override { server_ = std::make_unique<XvfbSession>(); }
  void TearDown() override {
    player_.reset();
    server_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void start(const std::string& program) {
    player_ = std::make_unique<ChildProcess>(
        "/usr/bin/wine", std::vector<std::string>{program},
        std::vector<std::string>{"WINEPREFIX=" TALIRO_WINE_PREFIX, "WINEDEBUG=-all"});
  }
  // Writes the Windows player followed by the recording as NAME in a fresh folder and starts it there.
  std::string startRecording(const std::string& recording, const std::string& name = "recording.exe") {
    const std::string path = writeRecordingBehind(TALIRO_WINDOWS_PLAYER_PATH, recording, name);
    folder_ = std::filesystem::path(path).parent_path();
    start(path);
    return path;
  }
  std::optional<int> exitStatus() { return player_->waitForExit(std::chrono::seconds(20)); }

  // The player's windows the server shows, pop-ups included, in the order the server lists them.
  std::vector<std::string> windows() const {
    std::istringstream lines(xdotool("search --onlyvisible --pid " + std::to_string(player_->pid())));
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) found.push_back(line);
    }
    return found;
  }
  std::string waitForWindowTitled(const std::string& titleUtf8,
                                  std::chrono::milliseconds timeout = wineStart) const {
    std::string found;
    waitUntil(
        [&] {
          for (const std::string& window : windows()) {
            if (windowTitle(window) == titleUtf8) {
              found = window;
              return true;
            }
          }
          return false;
        },
        timeout);
    return found;
  }
  bool waitForWindowCount(std::size_t count) const {
    return waitUntil([&] { return windows().size() == count; });
  }

  // Bounded: a wait of xdotool's on a window Wine never answers for must not hold the test.
  static std::string xdotool(const std::string& arguments) {
    return commandOutput("timeout 10 xdotool " + arguments + " 2>/dev/null");
  }
  // Where the client area lies in a window's X window: Wine draws the frames itself (see
  // make_wine_prefix.sh), so the X window is the whole window.
  struct Frame {
    int left;
    int top;
  };
  static constexpr Frame resizableFrame{4, 4 + 19};  // 4-pixel borders and a 19-pixel caption
  static constexpr Frame fixedFrame{3, 3 + 19};

  // At a point of the window's client area.
  static void click(const std::string& window, const Frame& frame, int x, int y,
                    const std::string& buttonAndRepeat = "1") {
    xdotool("mousemove --window " + window + " " + std::to_string(frame.left + x) + " " +
            std::to_string(frame.top + y) + " click " + buttonAndRepeat);
  }
  static std::uint32_t clientPixel(const std::string& window, const Frame& frame, int x, int y) {
    return windowPixel(window, frame.left + x, frame.top + y);
  }
  static bool waitForColour(const std::string& window, const Frame& frame, int x, int y, std::uint32_t rgb) {
    return waitUntil([&] { return clientPixel(window, frame, x, y) == rgb; });
  }
  // Gives the window the keyboard focus, waits until it has it, and presses the key.
  static void pressKey(const std::string& window, const std::string& key) {
    xdotool("windowfocus " + window);
    waitUntil([&] { return xdotool("getwindowfocus") == window + "\n"; }, std::chrono::seconds(5));
    xdotool("key " + key);
  }
  std::filesystem::path screenshot(int frameNumber) const {
    return folder_ / (std::to_string(frameNumber) + ".bmp");
  }
  BmpPicture waitForScreenshot(int frameNumber, std::size_t size) const {
    return readCompleteBmp(screenshot(frameNumber), size);
  }

  std::unique_ptr<XvfbSession> server_;
  std::unique_ptr<ChildProcess> player_;
  std::filesystem::path folder_;
};

}  // namespace taliro::test
