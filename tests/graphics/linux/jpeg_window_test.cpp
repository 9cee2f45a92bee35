// JPEG windows through libjpeg's cropping and skipping, in the layouts writers use: every sampling of
// colour, progressive scans, restart markers and arithmetic coding, windows on and off the block and row
// boundaries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "graphics/picture_format.h"
#include "graphics/window_checks.h"

namespace taliro::graphics {
namespace {

struct Layout {
  const char* name;
  int lumaH, lumaV;  // sampling factors of luma against chroma's 1 x 1
  bool progressive;
  int restartRows;  // 0: none
  int components = 3;
  bool arithmetic = false;
};

// Smooth colour with noise, so that upsampled chroma differs from its neighbours everywhere.
std::string encode(const Layout& layout, int width, int height) {
  std::mt19937 random(17);
  std::vector<JSAMPLE> samples(static_cast<std::size_t>(width) * height * layout.components);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      JSAMPLE* p = &samples[(static_cast<std::size_t>(y) * width + x) * layout.components];
      for (int c = 0; c < layout.components; ++c) {
        p[c] = static_cast<JSAMPLE>((x * (c + 1) + y * (3 - c) + random() % 40) % 256);
      }
    }
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = layout.components;
  info.in_color_space = layout.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  info.comp_info[0].h_samp_factor = layout.lumaH;
  info.comp_info[0].v_samp_factor = layout.lumaV;
  info.restart_in_rows = layout.restartRows;
  info.arith_code = layout.arithmetic ? TRUE : FALSE;
  if (layout.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &samples[static_cast<std::size_t>(info.next_scanline) * width * layout.components];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string data(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return data;
}

const Layout layouts[] = {
    {"4:4:4", 1, 1, false, 0},
    {"4:2:2", 2, 1, false, 0},
    {"4:2:0", 2, 2, false, 0},
    {"4:4:0", 1, 2, false, 0},
    {"4:2:0 progressive", 2, 2, true, 0},
    {"4:2:2 with restart markers", 2, 1, false, 1},
    {"4:2:0 progressive with restart markers", 2, 2, true, 2},
    {"grey", 1, 1, false, 0, 1},
    {"4:2:0 arithmetic", 2, 2, false, 0, 3, true},
    {"4:2:0 progressive arithmetic", 2, 2, true, 0, 3, true},
};

TEST(JpegWindow, GivesTheWholePicturesPixelsInEveryLayout) {
  constexpr int width = 203, height = 141;  // no side a whole number of blocks
  std::mt19937 random(3);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::string data = encode(layout, width, height);
    std::vector<PictureWindow> windows = test::windowsAround(width, height);
    for (int k = 0; k < 24; ++k) {
      const int x = static_cast<int>(random() % (width + 20)) - 10,
                y = static_cast<int>(random() % (height + 20)) - 10;
      windows.push_back({x, y, 1 + static_cast<int>(random() % 70), 1 + static_cast<int>(random() % 50)});
    }
    for (const PictureWindow& window : windows) test::expectWindowOfWhole(data, window);
  }
}

// Data cut after the window's rows still fail, in one scan or many: the rows below are read all the same.
TEST(JpegWindow, DataCutBelowTheWindowFail) {
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    const std::string data = encode(layout, 96, 160);
    for (std::size_t keep : {data.size() - 2, data.size() * 3 / 4, data.size() / 2}) {
      SCOPED_TRACE(keep);
      const std::string cut = data.substr(0, keep);
      ASSERT_FALSE(decodePicture(asBytes(cut)));
      test::expectWindowOfWhole(cut, {0, 0, 16, 8});
      test::expectWindowOfWhole(cut, PictureWindow::none());
    }
  }
}

}  // namespace
}  // namespace taliro::graphics
