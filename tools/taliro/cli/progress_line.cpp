/*
 * Turns a snapshot of progress into one line of text and keeps that line redrawn in place on a
 * terminal. show() limits how often this happens, then passes the text from progressText() to
 * showText(), which writes it and records the time. clear() erases only a line that is still
 * drawn, so without a terminal nothing is written.
 */
#include "taliro/cli/progress_line.h"

#include <cstdio>

namespace taliro::tools {
namespace {

constexpr auto redrawInterval = std::chrono::milliseconds(250);

// Hours appear only from 3600 seconds on: 3725 gives 1:02:05, 125 gives 2:05.
std::string elapsedText(std::chrono::steady_clock::duration elapsed) {
  const auto total = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  char text[32];
  if (total >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(total / 60),
                  static_cast<long long>(total % 60));
  }
  return text;
}

}  // namespace

std::string byteCountText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  constexpr const char* units[] = {"KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // Stopping at unit 3 keeps the index inside units, so larger values stay in TB.
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, value < 100 ? "%.1f %s" : "%.0f %s", value, units[unit]);
  return text;
}

std::string progressText(const Progress& progress) {
  std::string text = elapsedText(progress.elapsed) + "  " + std::to_string(progress.frames);
  if (progress.totalFrames) text += "/" + std::to_string(*progress.totalFrames);
  text += " frames  " + byteCountText(progress.bytes);
  if (progress.paused) return text + "  paused";
  const double seconds = std::chrono::duration<double>(progress.elapsed).count();
  if (seconds > 0) {
    char rate[32];
    // Late ticks are counted in frames, so they must not exceed it: the subtraction is unsigned.
    const std::uint64_t made = progress.frames - progress.lateTicks.value_or(0);
    std::snprintf(rate, sizeof rate, "  %.1f frames/s", static_cast<double>(made) / seconds);
    text += rate;
  }
  if (progress.lateTicks) text += "  " + std::to_string(*progress.lateTicks) + " late";
  if (progress.totalFrames && progress.frames > 0 && progress.frames < *progress.totalFrames) {
    // Assumes the remaining frames take as long on average as those so far: 120 of 300 in 12 s
    // leaves 12 * 180 / 120 = 18 s.
    const auto left = progress.elapsed * static_cast<double>(*progress.totalFrames - progress.frames) /
                      static_cast<double>(progress.frames);
    text +=
        "  " + elapsedText(std::chrono::duration_cast<std::chrono::steady_clock::duration>(left)) + " left";
  }
  return text;
}

void ProgressLine::show(const Progress& progress) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // A pause and its end are shown at once.
  if (drawn_ && now - lastDrawn_ < redrawInterval && progress.paused == pausedShown_) return;
  pausedShown_ = progress.paused;
  showText(progressText(progress));
}

void ProgressLine::showText(const std::string& text) {
  if (!terminal_) return;
  // Back to the line's start, the text, then the rest of the old line erased.
  err_ << '\r' << text << "\x1b[K" << std::flush;
  drawn_ = true;
  // Text shown here also holds back the next show() for redrawInterval, unless the paused state
  // changes.
  lastDrawn_ = std::chrono::steady_clock::now();
}

void ProgressLine::clear() {
  if (!drawn_) return;
  err_ << "\r\x1b[K" << std::flush;
  // Lets the next show() draw at once.
  drawn_ = false;
}

}  // namespace taliro::tools
