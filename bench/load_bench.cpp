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
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/recording_bytes.h"
#include "lifecycle/working_set_trim.h"
#include "platform/mapped_file.h"
#include "platform/ui_thread.h"
#include "recording/loader.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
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

long statusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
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

void loadOnce(const std::string& path) {
  auto& model = taliro::recording::recordingModel();
  model = {};
  model.selfImageMap = taliro::platform::MappedFile::open(path);
  model.selfImage = model.selfImageMap.bytes();
  taliro::recording::loadRecording();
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

void loadAgainstCat(benchmark::State& state) {
  const std::string& path = recordingPath();
  prepareHeadlessWindow();
  readLikeCat(path);  // warms the page cache
  double reading = 0, loading = 0, growth = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading += secondsOf([&] { readLikeCat(path); });
    state.ResumeTiming();
    const long before = statusKilobytes("RssAnon");
    loading += secondsOf([&] { loadOnce(path); });
    growth = static_cast<double>(statusKilobytes("RssAnon") - before) / 1024.0;
  }
  state.counters["load_over_cat"] = loading / reading;
  state.counters["anon_rss_growth_MB"] = growth;
  state.counters["frames"] = taliro::recording::recordingModel().frameCount;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordingBytes));
}

std::size_t cachedPages(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  const off_t size = lseek(fd, 0, SEEK_END);
  void* map = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((static_cast<std::size_t>(size) + page - 1) / page);
  mincore(map, static_cast<std::size_t>(size), resident.data());
  munmap(map, static_cast<std::size_t>(size));
  std::size_t cached = 0;
  for (unsigned char flags : resident) cached += flags & 1;
  return cached;
}

void trimAfterLoad(benchmark::State& state) {
  const std::string& path = recordingPath();
  prepareHeadlessWindow();
  double kept = 0, residentBefore = 0, residentAfter = 0;
  for (auto _ : state) {
    loadOnce(path);
    const long fileBacked = statusKilobytes("RssFile");
    const std::size_t cachedBefore = cachedPages(path);
    taliro::lifecycle::trimWorkingSet();
    kept = 100.0 * static_cast<double>(cachedPages(path)) / static_cast<double>(cachedBefore);
    residentBefore = static_cast<double>(fileBacked) / 1024.0;
    residentAfter = static_cast<double>(statusKilobytes("RssFile")) / 1024.0;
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
