// Cutting a recording of real JPEG tiles at its separators, against one read-only pass over the same
// number of bytes (memchr of a byte the buffer does not hold, so it reads everything and stops nowhere).
// The two are timed alternately in one loop, so the machine's load falls on both alike; the counter
// speed_over_read is the cut's bytes per second over the read pass's (1 = as fast as reading).
//   splitFrames: the picture section split at "BBBB" (what the loader does with it).
//   cutRecording: the loader's cut of the whole recording: its sections and the picture section's frames.
// Each runs on a recording far larger than the caches (512 MB) and on one that fits them (8 MB).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/parsed_recording.h"
#include "fixtures/recording_bytes.h"

namespace {

constexpr char absentByte = '\0';

struct Buffers {
  std::string recording;
  std::string readPass;  // the same bytes without absentByte
  std::string_view pictures;
};

const Buffers& buffers(std::size_t megabytes) {
  static std::map<std::size_t, Buffers> made;
  auto [entry, fresh] = made.try_emplace(megabytes);
  if (fresh) {
    entry->second.recording = taliro::bench::largeRecording(megabytes << 20);
    entry->second.readPass = taliro::bench::withoutByte(entry->second.recording, absentByte);
    const std::string_view all = entry->second.recording;
    entry->second.pictures = all.substr(0, all.find(taliro::core::sectionMarker));
  }
  return entry->second;
}

double secondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Times cut over data against the read pass over as many bytes, alternately; the iteration time is the
// cut's.
void againstReadPass(benchmark::State& state, std::string_view data,
                     const std::function<std::size_t()>& cut) {
  const std::string& readPass = buffers(static_cast<std::size_t>(state.range(0))).readPass;
  double reading = 0, cutting = 0;
  std::size_t pieces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading +=
        secondsOf([&] { benchmark::DoNotOptimize(std::memchr(readPass.data(), absentByte, data.size())); });
    state.ResumeTiming();
    cutting += secondsOf([&] { pieces = cut(); });
  }
  const double bytes = static_cast<double>(data.size()) * static_cast<double>(state.iterations());
  state.counters["read_GBps"] = bytes / reading / 1e9;
  state.counters["cut_GBps"] = bytes / cutting / 1e9;
  state.counters["speed_over_read"] = reading / cutting;
  state.counters["pieces"] = static_cast<double>(pieces);
}

void splitFrames(benchmark::State& state) {
  const std::string_view pictures = buffers(static_cast<std::size_t>(state.range(0))).pictures;
  againstReadPass(state, pictures, [&] {
    const auto frames = taliro::core::splitBytes(pictures, taliro::core::frameSeparator);
    return frames.size();
  });
}

void cutRecording(benchmark::State& state) {
  const std::string_view recording = buffers(static_cast<std::size_t>(state.range(0))).recording;
  againstReadPass(state, recording, [&] {
    const auto cut = taliro::core::cutRecording(recording);
    return cut ? cut->framePictures.size() : 0;
  });
}

}  // namespace

// A recording far larger than the caches, and one that fits them.
void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("MB")
      ->Arg(512)
      ->Arg(8)
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true);
}

BENCHMARK(splitFrames)->Apply(sizes);
BENCHMARK(cutRecording)->Apply(sizes);
