// A running player gives the pages of its mapped recording back on its trimming timer, and the page cache
// keeps them for the next start.
#include <fstream>
#include <sstream>

#include "gui/playback_session.h"
#include "support/page_cache.h"

namespace taliro::test {
namespace {

// Resident kilobytes of the process's mapping of path that covers the whole file (the recording map,
// not the program's own segments); -1 when there is none.
long recordingMapResidentKilobytes(pid_t pid, const std::string& path, std::uintmax_t fileSize) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    const auto dash = line.find('-');
    const auto space = line.find(' ');
    const bool header = dash != std::string::npos && space != std::string::npos && dash < space &&
                        line.find_first_not_of("0123456789abcdef") == dash;
    if (header) {
      const auto size = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16) -
                        std::stoull(line.substr(0, dash), nullptr, 16);
      inside = line.size() >= path.size() &&
               line.compare(line.size() - path.size(), path.size(), path) == 0 && size >= fileSize;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      return std::stol(line.substr(4));
    }
  }
  return -1;
}

TEST_F(PlaybackSession, TheTrimmingTimerReleasesTheRecordingAndTheCacheKeepsIt) {
  // One large tile makes a recording part of some megabytes, which the loader reads through once.
  tools::RecordedFrame frame{{{1, test::solidBmp(1200, 1000, 0x10E0C0)}}, {5, 5}};
  ASSERT_FALSE(
      startRecording({.title = "taliro-trim", .width = 1200, .height = 1000, .framesPerSecond = 10}, {frame})
          .empty());
  const std::string path = (folder_ / "recording").string();
  const std::uintmax_t size = std::filesystem::file_size(path);
  writeBackToDisk(path);
  long peak = 0;
  std::size_t cachedAtPeak = 0;
  // After the loader has run the recording part is resident; the first trim (3 s in) gives it back.
  const bool trimmed = waitUntil(
      [&] {
        const long resident = recordingMapResidentKilobytes(player_->pid(), path, size);
        if (resident > peak) cachedAtPeak = cachedPageCount(path);
        peak = std::max(peak, resident);
        return peak >= 2048 && resident >= 0 && resident < peak / 4;
      },
      std::chrono::seconds(15));
  EXPECT_TRUE(trimmed) << "peak " << peak << " kB";
  EXPECT_GE(cachedPageCount(path), cachedAtPeak * 95 / 100) << "cached at the peak " << cachedAtPeak;
}

}  // namespace
}  // namespace taliro::test
