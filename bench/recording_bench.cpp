// Splitting a section at "BBBB" against memcpy of the same buffer, in the same run. The data are random
// bytes with a frame separator about every 50 KB, like the picture section of a long recording: its
// first byte still turns up once in 256 bytes, so the search cannot just skip.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/byte_splitting.h"
#include "core/container_format.h"

namespace {

constexpr std::size_t bufferSize = std::size_t{512} << 20;
constexpr std::size_t frameSpacing = 50'000;

// Random bytes with no separator except the planted ones.
const std::string& section() {
  static const std::string data = [] {
    std::string bytes(bufferSize, '\0');
    std::mt19937_64 random(20240611);
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
      const std::uint64_t word = random();
      std::memcpy(bytes.data() + at, &word, 8);
    }
    for (std::size_t at = 3; at < bytes.size(); ++at) {
      if (bytes.compare(at - 3, 4, "BBBB") == 0) bytes[at] = 'C';
    }
    for (std::size_t at = frameSpacing; at + 4 <= bytes.size(); at += frameSpacing) {
      bytes.replace(at, 4, taliro::core::frameSeparator);
    }
    return bytes;
  }();
  return data;
}

void splitSection(benchmark::State& state) {
  const std::string& data = section();
  std::size_t pieces = 0;
  for (auto _ : state) {
    const auto split = taliro::core::splitBytes(data, taliro::core::frameSeparator);
    pieces = split.size();
    benchmark::DoNotOptimize(split.data());
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void copySection(benchmark::State& state) {
  const std::string& data = section();
  std::vector<char> target(data.size());
  for (auto _ : state) {
    std::memcpy(target.data(), data.data(), data.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

}  // namespace

BENCHMARK(splitSection)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(copySection)->Unit(benchmark::kMillisecond)->MinTime(2.0);
