#pragma once
// `taliro view` as a user meets it: the command started on a recording file under a private X server, its
// window found by title, keys and clicks sent with xdotool, and the frame on screen read back from pixel
// colours that say which frame it is.
#include <filesystem>
#include <optional>
#include <string>

#include "gui/player_window.h"
#include "support/bmp_fixture.h"
#include "support/file_bytes.h"
#include "taliro/recording_writer.h"

namespace taliro::test {

// Frame n of the numbered recordings is one colour all over: blue says n, red and green say "numbered".
// (Blue is the first byte of a BMP pixel, so no picture ends in a separator's letter.)
constexpr std::uint32_t numberedColour(int n) {
  return 0x309000u | static_cast<std::uint32_t>(0x10 + n);
}
constexpr int frameOfColour(std::uint32_t rgb) {
  return (rgb >> 8) == 0x3090 ? static_cast<int>(rgb & 0xFF) - 0x10 : -1;
}

// frameCount frames of width x height at this rate, frame n all numberedColour(n) (tile 1 holds a picture
// of the whole frame); frames listed in still repeat nothing and leave the previous picture.
inline std::string numberedRecording(int frameCount, int framesPerSecond, int width, int height,
                                     int stillFrom = 0, int stillTo = -1) {
  std::vector<tools::RecordedFrame> frames;
  for (int n = 1; n <= frameCount; ++n) {
    tools::RecordedFrame frame{{}, {width - 20, 4}};
    if (n < stillFrom || n > stillTo) frame.tiles.push_back({1, solidBmp(width, height, numberedColour(n))});
    frames.push_back(std::move(frame));
  }
  return *tools::writeRecording(
      {.title = "numbered", .width = width, .height = height, .framesPerSecond = framesPerSecond}, frames);
}

class ViewerSession : public PlayerProcess {
 protected:
  // The viewer's control bar below the picture; the timeline's track runs along its top, 14 pixels in
  // from either side.
  static constexpr int barHeight = 86;
  static constexpr int trackInset = 14;

  void TearDown() override {
    PlayerProcess::TearDown();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // Writes the file into a fresh folder and starts `taliro view` on it, with standard error no terminal;
  // fromDesktop starts it as the desktop entry does.
  void startViewer(const std::string& fileBytes, const std::string& name = "numbered.taliro",
                   bool fromDesktop = false) {
    folder_ = makeTemporaryFolder();
    path_ = folder_ + "/" + name;
    writeWholeFile(path_, fileBytes);
    std::vector<std::string> arguments{"view", path_};
    if (fromDesktop) arguments.insert(arguments.begin() + 1, "--desktop");
    player_ = std::make_unique<ChildProcess>(TALIRO_TOOL_PATH, arguments);
  }
  // Waits for the viewer's window and gives it the keyboard.
  bool viewerShown(const std::string& recordingTitle = "numbered") {
    window_ = waitForWindowTitled(recordingTitle + " \u2013 taliro view");
    if (window_.empty()) return false;
    xdotool("windowfocus --sync " + window_);
    return true;
  }

  void keys(const std::string& names) const { xdotool("key --delay 30 " + names); }
  WindowGeometry geometry() const { return windowGeometry(window_); }
  // The frame the middle of the picture area shows, or -1.
  int shownFrame() const {
    const WindowGeometry g = geometry();
    return frameOfColour(windowPixel(window_, g.width / 2, (g.height - barHeight) / 2));
  }
  bool waitForFrame(int n) const {
    return waitUntil([&] { return shownFrame() == n; }, std::chrono::seconds(5));
  }
  // Where frame n sits on the timeline's track.
  std::pair<int, int> timelinePoint(int n, int frameCount) const {
    const WindowGeometry g = geometry();
    const int track = g.width - 2 * trackInset;
    return {trackInset + (n - 1) * (track - 1) / (frameCount - 1), g.height - barHeight + 14};
  }

  std::string folder_;
  std::string path_;
  std::string window_;
};

}  // namespace taliro::test
