#pragma once
// The viewer's picture area: the frame scaled to fit with its aspect kept, or at its actual size, moved
// by dragging or the wheel. A double-click asks for full screen.
#include <FL/Fl_Widget.H>

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/picture.h"
#include "taliro/view/picture_placement.h"

namespace taliro::tools::view {

class PictureView : public Fl_Widget {
 public:
  PictureView(int x, int y, int width, int height, const graphics::Picture& picture);

  // The picture's pixels changed.
  void pictureChanged();
  void toggleActualSize();
  bool actualSize() const { return actualSize_; }
  void onDoubleClick(std::function<void()> action) { doubleClicked_ = std::move(action); }

 protected:
  void draw() override;
  int handle(int event) override;

 private:
  Placement placement() const;
  void scrollBy(int dx, int dy);

  const graphics::Picture* picture_;
  bool actualSize_ = false;
  Scroll scroll_;
  int dragX_ = 0, dragY_ = 0;
  std::function<void()> doubleClicked_;
  std::vector<std::uint8_t> rgb_;
  bool rgbCurrent_ = false;  // rgb_ holds the fitted picture at the size last drawn
  int rgbWidth_ = 0, rgbHeight_ = 0;
};

}  // namespace taliro::tools::view
