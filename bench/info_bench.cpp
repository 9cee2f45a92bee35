// `taliro info` on a 1 GB recording of real JPEG tiles (fixtures/recording_bytes.h): map, cut, every frame
// read as the player reads it, problems and facts, no tile decoded. Against reading the same file into a
// small buffer as `cat file > /dev/null` does, both from a warm page cache, timed alternately in one loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/process_and_file.h"
#include "fixtures/recording_bytes.h"
#include "taliro/info/recording_report.h"

namespace {

constexpr std::size_t recordingBytes = std::size_t{1} << 30;

const std::string& recordingPath() {
  static const std::string path = [] {
    const std::string file = "/tmp/taliro-info-bench.recording";
    std::ofstream out(file, std::ios::binary);
    std::ifstream player(TALIRO_PLAYER_PATH, std::ios::binary);
    if (!player) throw std::runtime_error("no player at " TALIRO_PLAYER_PATH);
    out << player.rdbuf();
    taliro::bench::writeLargeRecording(out, recordingBytes);
    return file;
  }();
  return path;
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
  taliro::bench::readLikeCat(path);  // warms the page cache
  double reading = 0, inspecting = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading += secondsOf([&] { taliro::bench::readLikeCat(path); });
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
