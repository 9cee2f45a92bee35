#include "core/byte_splitting.h"

#include <cstring>

namespace taliro::core {
namespace {

// Pieces are usually frames of tens of kilobytes, so a vector that starts small and grows is cheaper
// than guessing from the data size, which would reserve gigabytes of views for a big section.
constexpr std::size_t initialPieceReserve = 16;

}  // namespace

std::size_t findBytes(std::string_view data, std::string_view separator, std::size_t from) {
  if (separator.empty() || from > data.size() || data.size() - from < separator.size()) {
    return std::string_view::npos;
  }
  // memchr over the first byte, then a check of the rest, beats a general substring search by a wide
  // margin on picture data, where the first byte of a separator is rare enough.
  const char first = separator.front();
  const std::string_view rest = separator.substr(1);
  const std::size_t lastStart = data.size() - separator.size();
  std::size_t at = from;
  while (at <= lastStart) {
    const void* hit = std::memchr(data.data() + at, first, lastStart - at + 1);
    if (hit == nullptr) {
      return std::string_view::npos;
    }
    at = static_cast<std::size_t>(static_cast<const char*>(hit) - data.data());
    if (std::memcmp(data.data() + at + 1, rest.data(), rest.size()) == 0) {
      return at;
    }
    ++at;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> splitBytes(std::string_view data, std::string_view separator) {
  std::vector<std::string_view> pieces;
  if (data.empty()) {
    return pieces;
  }
  pieces.reserve(initialPieceReserve);
  std::size_t pieceStart = 0;
  for (std::size_t at = findBytes(data, separator, 0); at != std::string_view::npos;
       at = findBytes(data, separator, pieceStart)) {
    pieces.push_back(data.substr(pieceStart, at - pieceStart));
    pieceStart = at + separator.size();
  }
  if (pieceStart < data.size()) {
    pieces.push_back(data.substr(pieceStart));
  }
  return pieces;
}

}  // namespace taliro::core
