#include "core/separator_search.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace taliro::core {
namespace {

// Thirty-two bytes at once as sixteen two-byte pairs, in the compiler's portable vector form: one AVX2
// register where the processor has it, two SSE2 (or NEON) halves otherwise. A separator of three bytes or
// more that begins at p covers the pair at p or at p + 1, whichever lies at an even distance from where the
// scan started; so it is enough to compare pairs at even distances with the separator's first and second
// pair, one compare each, instead of every position. A hit of a pair only says where to look closer.
using Pairs = std::uint16_t __attribute__((vector_size(32)));
constexpr std::size_t blockSize = sizeof(Pairs);
constexpr std::size_t blocksPerStep = 4;
constexpr std::size_t stepSize = blockSize * blocksPerStep;
constexpr std::size_t shortestVectorSeparator = 3;

// Vectors go by reference: passed by value, their ABI would differ between the builds of the search.
[[gnu::always_inline]] inline void loadBlock(Pairs& block, const char* at) {
  std::memcpy(&block, at, blockSize);
}

// Two bytes as the pair value a load gives, whatever the machine's byte order.
void setEveryPair(Pairs& lanes, const char* bytes) {
  std::uint16_t pair = 0;
  std::memcpy(&pair, bytes, sizeof pair);
  lanes = Pairs{} + pair;
}

[[gnu::always_inline]] inline bool anyLaneSet(const Pairs& block) {
  std::uint64_t words[sizeof(Pairs) / sizeof(std::uint64_t)];
  std::memcpy(words, &block, sizeof words);
  std::uint64_t any = 0;
  for (std::uint64_t word : words) any |= word;
  return any != 0;
}

bool matchesAt(std::string_view data, std::size_t at, std::string_view separator) {
  return data.size() - at >= separator.size() &&
         std::memcmp(data.data() + at, separator.data(), separator.size()) == 0;
}

// The separators being looked for (each at least three bytes), with their first and second pair in
// every lane.
template <std::size_t count>
struct Needles {
  std::array<std::string_view, count> texts;
  std::array<Pairs, count> firstPairs;
  std::array<Pairs, count> secondPairs;

  explicit Needles(std::array<std::string_view, count> separators) : texts(separators) {
    for (std::size_t i = 0; i < count; ++i) {
      setEveryPair(firstPairs[i], texts[i].data());
      setEveryPair(secondPairs[i], texts[i].data() + 1);
    }
  }

  // Whether a pair of some separator lies in the blocksPerStep blocks from at.
  [[gnu::always_inline]] bool anyCandidate(const char* at) const {
    Pairs b0, b1, b2, b3;
    loadBlock(b0, at);
    loadBlock(b1, at + blockSize);
    loadBlock(b2, at + 2 * blockSize);
    loadBlock(b3, at + 3 * blockSize);
    Pairs found{};
    for (std::size_t i = 0; i < count; ++i) {
      const Pairs& first = firstPairs[i];
      const Pairs& second = secondPairs[i];
      found |= reinterpret_cast<Pairs>((b0 == first) | (b0 == second) | (b1 == first) | (b1 == second) |
                                       (b2 == first) | (b2 == second) | (b3 == first) | (b3 == second));
    }
    return anyLaneSet(found);
  }

  // The first separator that begins exactly at at.
  SeparatorHit hitAt(std::string_view data, std::size_t at) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (data[at] == texts[i][0] && matchesAt(data, at, texts[i])) return {at, static_cast<int>(i)};
    }
    return {};
  }

  SeparatorHit firstHitIn(std::string_view data, std::size_t from, std::size_t to) const {
    for (std::size_t at = from; at < to; ++at) {
      if (const SeparatorHit hit = hitAt(data, at); hit.at != std::string_view::npos) return hit;
    }
    return {};
  }
};

// A pair hit at the very start of a step may belong to a separator that begins one byte before it, so
// the closer look starts there (never before from); nothing earlier can match, or it would have been
// found already.
template <std::size_t count>
[[gnu::always_inline]] inline SeparatorHit search(std::string_view data, const Needles<count>& needles,
                                                  std::size_t from) {
  const char* bytes = data.data();
  std::size_t at = from;
  for (; data.size() - at >= stepSize; at += stepSize) {
    if (!needles.anyCandidate(bytes + at)) continue;
    const SeparatorHit hit = needles.firstHitIn(data, at > from ? at - 1 : at, at + stepSize);
    if (hit.at != std::string_view::npos) return hit;
  }
  return needles.firstHitIn(data, at > from ? at - 1 : at, data.size());
}

// One or two bytes: memchr for the first, then a look at the second.
std::size_t findShortSeparator(std::string_view data, std::string_view separator, std::size_t from) {
  const std::size_t lastStart = data.size() - separator.size();
  for (std::size_t at = from; at <= lastStart; ++at) {
    const void* hit = std::memchr(data.data() + at, separator[0], lastStart - at + 1);
    if (hit == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - data.data());
    if (matchesAt(data, at, separator)) return at;
  }
  return std::string_view::npos;
}

// The search is built for AVX2 and for the baseline processor, and the loader picks the right one at
// start-up. ThreadSanitizer builds take the baseline only: the loader runs the picking resolver before
// the sanitizer's runtime is up, and the instrumented resolver crashes there.
#if defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_THREAD__)
#define TALIRO_FOR_EACH_PROCESSOR [[gnu::target_clones("avx2", "default")]]
#else
#define TALIRO_FOR_EACH_PROCESSOR
#endif

TALIRO_FOR_EACH_PROCESSOR SeparatorHit searchOne(std::string_view data, std::string_view separator,
                                                 std::size_t from) {
  return search(data, Needles<1>({separator}), from);
}

TALIRO_FOR_EACH_PROCESSOR SeparatorHit searchTwo(std::string_view data, std::string_view first,
                                                 std::string_view second, std::size_t from) {
  return search(data, Needles<2>({first, second}), from);
}

}  // namespace

std::size_t findBytes(std::string_view data, std::string_view separator, std::size_t from) {
  if (separator.empty() || from > data.size() || data.size() - from < separator.size()) {
    return std::string_view::npos;
  }
  if (separator.size() < shortestVectorSeparator) return findShortSeparator(data, separator, from);
  return searchOne(data, separator, from).at;
}

SeparatorHit findEither(std::string_view data, std::string_view first, std::string_view second,
                        std::size_t from) {
  if (from > data.size()) return {};
  if (first.size() < shortestVectorSeparator || second.size() < shortestVectorSeparator) {
    // Short or empty separators are no case of the recording's; the plain search serves them.
    const std::size_t atFirst = findBytes(data, first, from);
    const std::size_t atSecond = findBytes(data, second, from);
    if (atSecond < atFirst) return {atSecond, 1};
    return {atFirst, 0};
  }
  return searchTwo(data, first, second, from);
}

}  // namespace taliro::core
