#include "core/byte_splitting.h"

namespace taliro::core {
namespace {

// Pieces are usually frames of tens of kilobytes, so a vector that starts small and grows is cheaper
// than guessing from the data size, which would reserve gigabytes of views for a big section.
constexpr std::size_t initialPieceReserve = 16;

}  // namespace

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
