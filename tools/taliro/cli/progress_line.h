#pragma once
// The live status line a long command keeps on standard error while it works, and the byte counts
// its summary gives. The line is drawn only when standard error is a terminal, at most a few times a
// second, and cleared before the command says anything else.
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace taliro::tools {

// The rate shown is of the frames made in the time elapsed: late ticks do not count.
struct Progress {
  std::chrono::steady_clock::duration elapsed{};
  std::uint64_t frames = 0;
  std::optional<std::uint64_t> totalFrames;  // when known ahead
  std::uint64_t bytes = 0;
  std::optional<std::uint64_t> lateTicks;  // for a recording made in real time
  bool paused = false;                     // a recording waiting to go on
};

// "0:12  120/300 frames  4.1 MB  35.2 frames/s  0 late  0:18 left" (late ticks only when counted, the
// time left only when the total is known); "0:12  120/300 frames  4.1 MB  paused" while paused.
std::string progressText(const Progress& progress);

// 512 bytes, 1.5 KB, 12.3 MB, 1.02 GB.
std::string byteCountText(std::uint64_t bytes);

class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
  ~ProgressLine() { clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Redraws the line unless it was drawn very recently.
  void show(const Progress& progress);
  // Any text of its own, such as a countdown, drawn at once.
  void showText(const std::string& text);
  void clear();

 private:
  std::ostream& err_;
  bool terminal_;
  bool drawn_ = false;
  bool pausedShown_ = false;
  std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace taliro::tools
