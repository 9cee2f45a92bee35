// Writes COUNT desktop-like PNG frames of WIDTHxHEIGHT into FOLDER (frame1.png, frame2.png, ...) for the
// pack and record benchmark scripts: typing on a line, a block that moves, a clock, and a scroll of the
// text every tenth frame, so that a frame changes a few tiles and now and then many.
// Usage: make_desktop_frames FOLDER COUNT [WIDTH HEIGHT]
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "screen_like.h"

namespace {

using taliro::bench::ScreenLike;

bool writePng(const std::string& path, const ScreenLike& screen) {
  std::vector<unsigned char> rgb;
  rgb.reserve(screen.rgb().size() * 3);
  for (std::uint32_t pixel : screen.rgb()) {
    rgb.push_back(static_cast<unsigned char>(pixel >> 16));
    rgb.push_back(static_cast<unsigned char>(pixel >> 8));
    rgb.push_back(static_cast<unsigned char>(pixel));
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width());
  image.height = static_cast<png_uint_32>(screen.height());
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// Frame index from 0: the changes of every frame up to it, drawn in order.
void advance(ScreenLike& screen, int index) {
  const int width = screen.width(), height = screen.height();
  screen.scribble(8 + (index * 7) % (width / 2), 44 + 16 * ((index / 60) % 20), 7, 13, index);  // typing
  const int block = (index * 23) % (width / 2);
  screen.scribble(block, height - 120, 64, 64, 0x5A5A + index);  // a moving block
  screen.scribble(width - 120, 8, 100, 24, 0xC10C + index);      // the clock
  if (index % 10 == 9) {                                         // the text scrolls one line
    for (int y = 44; y < height - 140; ++y) {
      for (int x = 0; x < width * 2 / 3; ++x) screen.at(x, y) = screen.at(x, y + 16);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: make_desktop_frames FOLDER COUNT [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const int count = std::stoi(argv[2]);
  const int width = argc == 5 ? std::stoi(argv[3]) : 1920;
  const int height = argc == 5 ? std::stoi(argv[4]) : 1080;
  // Each thread draws the sequence up to its frames, so every frame is the same however many threads.
  const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency() / 2));
  std::vector<std::thread> workers;
  bool failed = false;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      ScreenLike screen(width, height);
      for (int index = 0; index < count; ++index) {
        advance(screen, index);
        if (index % threads != t) continue;
        if (!writePng(folder + "/frame" + std::to_string(index + 1) + ".png", screen)) failed = true;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return failed ? 1 : 0;
}
