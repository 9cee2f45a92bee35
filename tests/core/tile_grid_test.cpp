/*
 * Checks the arithmetic of the ten-by-ten tile grid against worked values: a tile's size from the
 * frame's, its corner from its number counted from 1, and its full area. Numbers outside 1 to 100
 * are included, since they too have a defined place.
 */
#include "core/tile_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace taliro::core {
namespace {

TEST(TileGrid, TileSizeIsTheTruncatedTenth) {
  EXPECT_EQ(tileSizeOf(800, 600), (TileSize{80, 60}));
  EXPECT_EQ(tileSizeOf(1005, 707), (TileSize{100, 70}));
  EXPECT_EQ(tileSizeOf(9, 0), (TileSize{0, 0}));
  EXPECT_EQ(tileSizeOf(-25, -9), (TileSize{-2, 0}));  // toward zero
}

// Tile 37 is index 36, so column 6 and row 3: with 100x70 tiles its corner is 600, 210. Tile 0 is
// index -1 and lands in column -1 and row -1, not row 0.
TEST(TileGrid, PlacesTilesRowByRow) {
  struct Row {
    int tile;
    TileSize size;
    TileOrigin origin;
  };
  const Row rows[] = {
      {1, {80, 60}, {0, 0}},
      {10, {80, 60}, {720, 0}},
      {11, {80, 60}, {0, 60}},
      {100, {80, 60}, {720, 540}},
      {37, tileSizeOf(1000, 700), {600, 210}},
      {10, tileSizeOf(1005, 707), {900, 0}},  // the last column starts at 9 tiles; its picture is wider
      {100, tileSizeOf(1005, 707), {900, 630}},
      {0, {80, 60}, {-80, -60}},  // the remainder keeps its sign
      {-5, {80, 60}, {-480, -60}},
      {101, {80, 60}, {0, 600}},
      {125, {80, 60}, {320, 720}},
  };
  for (const Row& row : rows) EXPECT_EQ(tileOrigin(row.tile, row.size), row.origin) << "tile " << row.tile;
}

TEST(TileGrid, TheLastColumnAndRowReachTheFramesEdges) {
  struct Row {
    int tile;
    TileArea area;
  };
  // Tile 100 starts at 900, 630 and takes what is left: 1005 - 900 = 105 by 707 - 630 = 77.
  const Row rows[] = {
      {1, {0, 0, 100, 70}},    {55, {400, 350, 100, 70}},  {10, {900, 0, 105, 70}},
      {91, {0, 630, 100, 77}}, {100, {900, 630, 105, 77}}, {0, {-100, -70, 100, 70}},
  };
  for (const Row& row : rows) {
    const TileArea area = tileArea(row.tile, 1005, 707);
    EXPECT_EQ(std::vector<int>({area.x, area.y, area.width, area.height}),
              std::vector<int>({row.area.x, row.area.y, row.area.width, row.area.height}))
        << "tile " << row.tile;
  }
}

}  // namespace
}  // namespace taliro::core
