#include "platform/linux/draw_panel_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "platform/linux/toolkit_modifiers.h"

namespace taliro::platform {
namespace {

struct RowSource {
  const PanelImage* image;
  int originX;  // image column of the first pixel of the visible area
  int originY;
};

// Converts one visible row from 0xAARRGGBB to the RGB bytes the toolkit draws.
void convertRow(void* data, int x, int y, int width, uchar* out) {
  const auto* source = static_cast<RowSource*>(data);
  const std::uint32_t* row = source->image->pixels +
                             static_cast<std::int64_t>(source->originY + y) * source->image->width +
                             source->originX + x;
  for (int i = 0; i < width; ++i) {
    const std::uint32_t pixel = row[i];
    out[3 * i] = static_cast<uchar>(pixel >> 16);
    out[3 * i + 1] = static_cast<uchar>(pixel >> 8);
    out[3 * i + 2] = static_cast<uchar>(pixel);
  }
}

}  // namespace

DrawPanelWidget::DrawPanelWidget(const Rectangle& geometry, ControlListener& listener)
    : Fl_Widget(geometry.x, geometry.y, geometry.width, geometry.height), listener_(listener) {
  box(FL_NO_BOX);
}

// The runtime owns the peer and deletes it before the window, so it leaves the window's group itself.
DrawPanelWidget::~DrawPanelWidget() {
  if (parent() != nullptr) parent()->remove(this);
}

void DrawPanelWidget::setGeometry(const Rectangle& client) {
  resize(client.x, client.y, client.width, client.height);
  if (window() != nullptr) window()->redraw();
}

void DrawPanelWidget::setVisible(bool visible) {
  visible ? show() : hide();
}

void DrawPanelWidget::setImage(PanelImage image) {
  image_ = image;
  redraw();
}

void DrawPanelWidget::imageChanged(const Rectangle& area) {
  const int changedX = x() + area.x, changedY = y() + area.y;
  damage(FL_DAMAGE_ALL, changedX, changedY, area.width, area.height);
  // The toolkit does not clip siblings: controls above the panel that the change reaches are drawn again
  // after it, so the scroll bars stay on top.
  Fl_Group* group = parent();
  if (group == nullptr) return;
  for (int i = group->find(this) + 1; i < group->children(); ++i) {
    Fl_Widget* sibling = group->child(i);
    const bool overlaps = sibling->x() < changedX + area.width && changedX < sibling->x() + sibling->w() &&
                          sibling->y() < changedY + area.height && changedY < sibling->y() + sibling->h();
    if (overlaps && sibling->visible()) sibling->redraw();
  }
}

void DrawPanelWidget::draw() {
  // Only the part inside the window and inside the damaged region is converted and sent.
  int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
  const Fl_Window* owner = window();
  const int windowWidth = owner ? owner->w() : w();
  const int windowHeight = owner ? owner->h() : h();
  fl_clip_box(std::max(x(), 0), std::max(y(), 0), std::min(x() + w(), windowWidth) - std::max(x(), 0),
              std::min(y() + h(), windowHeight) - std::max(y(), 0), clipX, clipY, clipWidth, clipHeight);
  if (clipWidth <= 0 || clipHeight <= 0) return;
  const int imageX = clipX - x();
  const int imageY = clipY - y();
  const int coveredWidth = std::clamp(image_.width - imageX, 0, clipWidth);
  const int coveredHeight = std::clamp(image_.height - imageY, 0, clipHeight);
  if (image_.pixels != nullptr && coveredWidth > 0 && coveredHeight > 0) {
    RowSource source{&image_, imageX, imageY};
    fl_draw_image(convertRow, &source, clipX, clipY, coveredWidth, coveredHeight, 3);
  }
  fl_color(FL_BACKGROUND_COLOR);
  if (coveredWidth < clipWidth) fl_rectf(clipX + coveredWidth, clipY, clipWidth - coveredWidth, clipHeight);
  if (coveredHeight < clipHeight)
    fl_rectf(clipX, clipY + coveredHeight, coveredWidth, clipHeight - coveredHeight);
}

// The toolkit hands the panel moves over the controls above it as well, so it looks for itself whether the
// point shows the panel: inside the window and under none of them.
bool DrawPanelWidget::showsAt(int windowX, int windowY) const {
  const Fl_Window* owner = window();
  if (owner == nullptr || windowX < 0 || windowY < 0 || windowX >= owner->w() || windowY >= owner->h())
    return false;
  const Fl_Group* group = parent();
  for (int i = group->find(this) + 1; i < group->children(); ++i) {
    const Fl_Widget* above = group->child(i);
    const bool inside = windowX >= above->x() && windowX < above->x() + above->w() && windowY >= above->y() &&
                        windowY < above->y() + above->h();
    if (inside && above->visible()) return false;
  }
  return true;
}

void DrawPanelWidget::showHand(bool hand) {
  if (window() == nullptr || hand == handShown_) return;
  handShown_ = hand;
  window()->cursor(hand ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT);
}

PointerInput DrawPanelWidget::pointerInput(PointerAction action) const {
  // The toolkit's own click counter is not used: the time comes from the X event itself.
  const std::uint32_t time =
      fl_xevent != nullptr && (fl_xevent->type == ButtonPress || fl_xevent->type == ButtonRelease)
          ? static_cast<std::uint32_t>(fl_xevent->xbutton.time)
          : 0;
  return {.action = action,
          .x = Fl::event_x() - x(),
          .y = Fl::event_y() - y(),
          .screenX = Fl::event_x_root(),
          .screenY = Fl::event_y_root(),
          .timeMs = time,
          .modifiers = currentModifiers()};
}

int DrawPanelWidget::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE) listener_.pointer(pointerInput(PointerAction::leftDown));
      return 1;  // without this there is no release event
    case FL_RELEASE:
      if (Fl::event_button() == FL_RIGHT_MOUSE) listener_.pointer(pointerInput(PointerAction::rightUp));
      return 1;
    case FL_ENTER:
    case FL_MOVE:
      showHand(showsAt(Fl::event_x(), Fl::event_y()));
      return 1;
    case FL_LEAVE:
      showHand(false);
      return 1;
    default:
      return Fl_Widget::handle(event);
  }
}

}  // namespace taliro::platform
