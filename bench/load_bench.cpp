// Loading a 1 GB recording of real JPEG tiles (fixtures/recording_bytes.h), from mapping the program's
// file to the frame entries being handed to the UI thread, against reading the same file into a small
// buffer as `cat file > /dev/null` does. Both run from a warm page cache and are timed alternately in one
// loop; the counter load_over_cat is the load's time over the read's.
//
// anon_rss_growth_MB is how much the process's anonymous resident memory (RssAnon) grew during a load:
// the recording stays in the page cache, so only the entry lists should count.
//
// trimAfterLoad loads once and trims the working set as the player's timer does: cache_kept_percent is
// the share of the file's cached pages (mincore, as fincore counts them) still cached after the trim, and
// file_rss_before_MB / file_rss_after_MB the process's file-backed resident memory (RssFile) around it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/process_and_file.h"
#include "fixtures/recording_bytes.h"
#include "lifecycle/working_set_trim.h"
#include "platform/mapped_file.h"
#include "platform/ui_thread.h"
#include "recording/loader.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
#include "support/page_cache.h"
#include "ui/main_window.h"

namespace {

constexpr std::size_t recordingBytes = std::size_t{1} << 30;

const std::string& recordingPath() {
  static const std::string path = [] {
    const std::string file = "/tmp/taliro-load-bench.recording";
    std::ofstream out(file, std::ios::binary);
    std::ifstream player(TALIRO_PLAYER_PATH, std::ios::binary);
    out << player.rdbuf();
    taliro::bench::writeLargeRecording(out, recordingBytes);
    out.close();
    // Clean pages, as those of a recording written long ago: only clean pages could be evicted by a trim.
    const int fd = open(file.c_str(), O_RDONLY);
    fdatasync(fd);
    close(fd);
    return file;
  }();
  return path;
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

void loadOnce(const std::string& path) {
  auto& model = taliro::recording::recordingModel();
  model = {};
  model.selfImageMap = taliro::platform::MappedFile::open(path).value();
  model.selfImage = model.selfImageMap.bytes();
  taliro::recording::loadRecording();
}

double secondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void loadAgainstCat(benchmark::State& state) {
  const std::string& path = recordingPath();
  prepareHeadlessWindow();
  taliro::bench::readLikeCat(path);  // warms the page cache
  double reading = 0, loading = 0, growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading += secondsOf([&] { taliro::bench::readLikeCat(path); });
    state.ResumeTiming();
    const long before = taliro::bench::statusKilobytes("RssAnon");
    loading += secondsOf([&] { loadOnce(path); });
    growth = static_cast<double>(taliro::bench::statusKilobytes("RssAnon") - before) / 1024.0;
  }
  state.counters["load_over_cat"] = loading / reading;
  state.counters["anon_rss_growth_MB"] = growth;
  state.counters["frames"] = taliro::recording::recordingModel().frameCount;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordingBytes));
}

void trimAfterLoad(benchmark::State& state) {
  const std::string& path = recordingPath();
  prepareHeadlessWindow();
  double kept = 0, residentBefore = 0, residentAfter = 0;
  for (auto _ : state) {
    loadOnce(path);
    const long fileBacked = taliro::bench::statusKilobytes("RssFile");
    const std::size_t cachedBefore = taliro::test::cachedPageCount(path);
    taliro::lifecycle::trimWorkingSet();
    kept =
        100.0 * static_cast<double>(taliro::test::cachedPageCount(path)) / static_cast<double>(cachedBefore);
    residentBefore = static_cast<double>(fileBacked) / 1024.0;
    residentAfter = static_cast<double>(taliro::bench::statusKilobytes("RssFile")) / 1024.0;
  }
  state.counters["cache_kept_percent"] = kept;
  state.counters["file_rss_before_MB"] = residentBefore;
  state.counters["file_rss_after_MB"] = residentAfter;
}

BENCHMARK(loadAgainstCat)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(trimAfterLoad)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
