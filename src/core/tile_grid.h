#pragma once
// The fixed 10 by 10 grid a frame is cut into. Tile numbers run from 1 to 100, row by row from the top
// left. The tile size is the frame size over ten, truncated; the pictures of the last column and row are
// wider or taller to cover what the truncation leaves over, so the grid places them but never clips them.
// Tile numbers outside 1 to 100 are placed by the same formula (the remainder keeps its sign).
#include <cstdint>

namespace taliro::core {

inline constexpr int tileColumns = 10;
inline constexpr int tileRows = 10;
inline constexpr int tileCount = tileColumns * tileRows;

struct TileSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const TileSize&) const = default;
};

struct TileOrigin {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TileOrigin&) const = default;
};

TileSize tileSizeOf(std::int32_t frameWidth, std::int32_t frameHeight);

// The top-left corner of tile tileNumber in frame pixels.
TileOrigin tileOrigin(std::int32_t tileNumber, TileSize size);

// The part of the frame tile tileNumber stands for: its tile size from its corner, the last column and
// row reaching to the frame's right and bottom edges.
struct TileArea {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
TileArea tileArea(std::int32_t tileNumber, std::int32_t frameWidth, std::int32_t frameHeight);

}  // namespace taliro::core
