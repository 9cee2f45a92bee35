// `taliro info` on a 1 GB recording (map, parse, every frame read as the player reads it, problems and
// facts; no tile decoded), against reading the same file into a small buffer as `cat file > /dev/null`
// does, both from a warm page cache, timed alternately in one loop. The tiles are random bytes of every
// value, as JPEG data are, so the separator searches stop as often as on a real recording.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "taliro/info/recording_report.h"

namespace {

constexpr std::size_t recordingBytes = std::size_t{1} << 30;
constexpr std::size_t tileBytes = 6'000;  // about a 192 x 108 JPEG tile
constexpr int tilesPerFrame = 8;

// A JPEG-like tile: FF D8, then random bytes that hold no separator and do not end in "A" or "B".
std::string randomTile(std::mt19937& random) {
  std::string tile(tileBytes, '\0');
  for (char& c : tile) c = static_cast<char>(random());
  tile[0] = '\xff';
  tile[1] = '\xd8';
  for (const std::string_view separator : {"AAAA", "BBBB", "<lei>"}) {
    for (auto at = tile.find(separator); at != std::string::npos; at = tile.find(separator)) tile[at] = 'x';
  }
  tile.back() = 'x';
  return tile;
}

const std::string& recordingPath() {
  static const std::string path = [] {
    const std::string file = "/tmp/taliro-info-bench.recording";
    std::ofstream out(file, std::ios::binary);
    std::ifstream player(TALIRO_PLAYER_PATH, std::ios::binary);
    if (!player) throw std::runtime_error("no player at " TALIRO_PLAYER_PATH);
    out << player.rdbuf();
    std::mt19937 random(11);
    std::vector<std::string> tiles;
    for (int t = 0; t < 64; ++t) tiles.push_back(randomTile(random));
    std::size_t written = 0, frames = 0;
    while (written < recordingBytes) {
      if (frames) out << "BBBB";
      for (int t = 0; t < tilesPerFrame; ++t) {
        const std::string& tile = tiles[(frames * tilesPerFrame + t) % tiles.size()];
        out << (t ? "AAAA" : "") << tile;
        written += tile.size() + 4;
      }
      ++frames;
    }
    out << "<lei>title|<no>|<no>|<no>|1920|1080|25<lei>";
    for (std::size_t f = 0; f < frames; ++f) out << (f ? "BBBB" : "") << "1|12|23|34|45|56|67|78";
    out << "<lei>";
    for (std::size_t f = 0; f < frames; ++f) out << (f ? "BBBB" : "") << "100|200";
    return file;
  }();
  return path;
}

void readLikeCat(const std::string& path) {
  static std::vector<char> buffer(128 * 1024);
  const int fd = open(path.c_str(), O_RDONLY);
  while (read(fd, buffer.data(), buffer.size()) > 0) {
  }
  close(fd);
}

double secondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The read and the inspection alternate, so both see the same machine; info_over_cat is the ratio of
// their summed times.
void infoAgainstCat(benchmark::State& state) {
  const std::string& path = recordingPath();
  readLikeCat(path);  // warms the page cache
  double reading = 0, inspecting = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading += secondsOf([&] { readLikeCat(path); });
    state.ResumeTiming();
    inspecting += secondsOf([&] {
      auto report = taliro::tools::inspectFile(path, {});
      if (!report || report->exitStatus() != 0) state.SkipWithError("the recording does not inspect cleanly");
    });
  }
  state.counters["info_over_cat"] = inspecting / reading;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordingBytes));
}

BENCHMARK(infoAgainstCat)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
