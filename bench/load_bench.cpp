// Loading a 1 GB recording: from mapping the program's file to the frame entries being handed to the UI
// thread, against reading the same file into a small buffer (what `cat file > /dev/null` does), both from
// a warm page cache, in the same run. The counter anon_rss_growth_MB is how much the process's anonymous
// resident memory (RssAnon of /proc/self/status) grew during one load: the recording itself stays in
// the page cache, so only the entry lists should count.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/mapped_file.h"
#include "platform/ui_thread.h"
#include "recording/loader.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
#include "ui/main_window.h"

namespace {

constexpr std::size_t recordingBytes = std::size_t{1} << 30;
constexpr std::size_t tileBytes = 6'000;  // about a 192 x 108 JPEG tile
constexpr int tilesPerFrame = 8;

const std::string& recordingPath() {
  static const std::string path = [] {
    const std::string file = "/tmp/taliro-load-bench.recording";
    std::ofstream out(file, std::ios::binary);
    std::ifstream player(TALIRO_PLAYER_PATH, std::ios::binary);
    out << player.rdbuf();
    // Tile bytes from letters past "B", so no separator appears by chance.
    std::mt19937 random(7);
    std::string tile(tileBytes, 'C');
    for (char& c : tile) c = static_cast<char>('C' + random() % 20);
    std::string pictures, tileLists, pointers;
    std::size_t written = 0;
    std::string frameTiles;
    for (int t = 0; t < tilesPerFrame; ++t) frameTiles += (t ? "AAAA" : "") + tile;
    const std::string frameNumbers = "1|2|3|4|5|6|7|8";
    std::size_t frames = 0;
    while (written < recordingBytes) {
      if (frames) out << "BBBB";
      out << frameTiles;
      written += frameTiles.size() + 4;
      ++frames;
    }
    out << "<lei>title|<no>|<no>|<no>|1920|1080|25<lei>";
    for (std::size_t f = 0; f < frames; ++f) out << (f ? "BBBB" : "") << frameNumbers;
    out << "<lei>";
    for (std::size_t f = 0; f < frames; ++f) out << (f ? "BBBB" : "") << "100|200";
    return file;
  }();
  return path;
}

long anonymousResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
  }
  return 0;
}

void prepareHeadlessWindow() {
  static const bool ready = [] {
    taliro::platform::initUiThread();
    taliro::runtime::setPeerFactory(taliro::test::fakePeers());
    taliro::runtime::loadWindow(taliro::ui::mainWindowDef);
    return true;
  }();
  (void)ready;
}

void loadRecording(benchmark::State& state) {
  const std::string& path = recordingPath();
  prepareHeadlessWindow();
  double growth = 0;
  for (auto _ : state) {
    auto& model = taliro::recording::recordingModel();
    model = {};
    const long before = anonymousResidentKilobytes();
    model.selfImageMap = taliro::platform::MappedFile::open(path);
    model.selfImage = model.selfImageMap.bytes();
    taliro::recording::loadRecording();
    growth = (anonymousResidentKilobytes() - before) / 1024.0;
    benchmark::DoNotOptimize(model.frameCount);
  }
  state.counters["anon_rss_growth_MB"] = growth;
  state.counters["frames"] = taliro::recording::recordingModel().frameCount;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordingBytes));
}

void readFileLikeCat(benchmark::State& state) {
  const std::string& path = recordingPath();
  std::vector<char> buffer(128 * 1024);
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordingBytes));
}

// Interleaved so both see the same machine load.
BENCHMARK(readFileLikeCat)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(loadRecording)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
