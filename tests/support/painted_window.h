#pragma once
// A plain window of solid colours on the test's X server, drawn by a connection of its own like any
// other client: known content for recordings. Every call waits until the server has done it.
#include <cstdint>
#include <vector>

typedef struct _XDisplay Display;

namespace taliro::test {

class PaintedWindow {
 public:
  // rgb as 0xRRGGBB. The window is mapped at (x, y) on the screen; there is no window manager.
  PaintedWindow(int x, int y, int width, int height, std::uint32_t rgb);
  ~PaintedWindow();
  PaintedWindow(const PaintedWindow&) = delete;
  PaintedWindow& operator=(const PaintedWindow&) = delete;

  unsigned long id() const { return window_; }
  void moveTo(int x, int y);
  void fill(int x, int y, int width, int height, std::uint32_t rgb);
  // Pixels as 0xRRGGBB words, row after row, width * height of them.
  void put(int x, int y, int width, int height, const std::vector<std::uint32_t>& rgb);
  void destroy();

 private:
  Display* display_ = nullptr;
  unsigned long window_ = 0;
};

}  // namespace taliro::test
