/*
 * Paints the picture centred on one of two paths and turns mouse input into scrolling. Fitted, the
 * scaled pixels are kept in rgb_ and reused until the picture or the target size changes; at
 * actual size the visible part is cropped anew on each draw. Both paths share that buffer, and
 * rgbCurrent_ says whether it holds usable fitted pixels.
 */
#include "taliro/view/window/picture_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "taliro/view/picture_scaling.h"

namespace taliro::tools::view {
namespace {

const Fl_Color surround = fl_rgb_color(48, 48, 48);
constexpr int wheelStep = 48;  // pixels per notch in actual size

}  // namespace

PictureView::PictureView(int x, int y, int width, int height, const graphics::Picture& picture)
    : Fl_Widget(x, y, width, height), picture_(&picture) {}

void PictureView::pictureChanged() {
  rgbCurrent_ = false;
  redraw();
}

void PictureView::toggleActualSize() {
  actualSize_ = !actualSize_;
  // Drawing at actual size overwrites rgb_ with a crop, so pixels scaled earlier must not count as
  // current after switching back.
  rgbCurrent_ = false;
  redraw();
}

Placement PictureView::placement() const {
  if (actualSize_) return actualSizePlacement(w(), h(), picture_->width(), picture_->height(), scroll_);
  return fittedPlacement(w(), h(), picture_->width(), picture_->height());
}

void PictureView::draw() {
  fl_push_clip(x(), y(), w(), h());
  fl_color(surround);
  fl_rectf(x(), y(), w(), h());
  const Placement p = placement();
  if (actualSize_) {
    // Only the part inside the area is sent to the screen.
    const int left = std::max(0, -p.x), top = std::max(0, -p.y);
    // With p.x = -200, a picture 1000 wide and an area 600 wide, left is 200 and the width
    // min(800, 600) = 600. With p.x = 50 and a picture 500 wide, it is min(500, 550) = 500.
    const int width = std::min(p.width - left, w() - std::max(p.x, 0));
    const int height = std::min(p.height - top, h() - std::max(p.y, 0));
    if (width > 0 && height > 0) {
      croppedRgb(*picture_, left, top, width, height, rgb_);
      fl_draw_image(rgb_.data(), x() + std::max(p.x, 0), y() + std::max(p.y, 0), width, height, 3);
    }
  } else if (p.width > 0 && p.height > 0) {
    if (!rgbCurrent_ || rgbWidth_ != p.width || rgbHeight_ != p.height) {
      scaledRgb(*picture_, p.width, p.height, rgb_);
      rgbWidth_ = p.width, rgbHeight_ = p.height, rgbCurrent_ = true;
    }
    fl_draw_image(rgb_.data(), x() + p.x, y() + p.y, p.width, p.height, 3);
  }
  fl_pop_clip();
}

void PictureView::scrollBy(int dx, int dy) {
  const Scroll next =
      heldScroll({scroll_.x + dx, scroll_.y + dy}, w(), h(), picture_->width(), picture_->height());
  if (next == scroll_) return;
  scroll_ = next;
  redraw();
}

int PictureView::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() > 0 && doubleClicked_) {
        Fl::event_clicks(0);
        doubleClicked_();
      }
      // Every press sets the starting point, so the first drag counts from there and not from
      // where an earlier one ended.
      dragX_ = Fl::event_x(), dragY_ = Fl::event_y();
      return 1;
    // The toolkit merges pointer motion and may deliver the release before the last of it, so the
    // release moves the picture too, by what the drags have not yet covered.
    case FL_DRAG:
    case FL_RELEASE:
      // A pointer going from 100 to 90 adds 10 to the scroll. The point is then moved on, so each
      // event adds only its own distance.
      if (actualSize_) scrollBy(dragX_ - Fl::event_x(), dragY_ - Fl::event_y());
      dragX_ = Fl::event_x(), dragY_ = Fl::event_y();
      return 1;
    case FL_MOUSEWHEEL:
      // Nothing scrolls while fitted; 0 tells the toolkit the wheel was not used here.
      if (!actualSize_) return 0;
      scrollBy(Fl::event_dx() * wheelStep, Fl::event_dy() * wheelStep);
      return 1;
    default:
      return Fl_Widget::handle(event);
  }
}

}  // namespace taliro::tools::view
