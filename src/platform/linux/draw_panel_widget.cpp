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

// The panel's own damage: set by imageChanged, with the rectangles kept in changed_.
constexpr uchar imageDamage = FL_DAMAGE_USER1;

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
  changed_.add(area);
  const int changedX = x() + area.x, changedY = y() + area.y;
  damage(imageDamage, changedX, changedY, area.width, area.height);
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

Rectangle DrawPanelWidget::visibleArea() const {
  const Fl_Window* owner = window();
  const Rectangle windowArea{0, 0, owner ? owner->w() : w(), owner ? owner->h() : h()};
  return intersection({x(), y(), w(), h()}, windowArea);
}

void DrawPanelWidget::draw() {
  const Rectangle visible = visibleArea();
  if (damage() == imageDamage) {
    for (const Rectangle& area : changed_.areas()) {
      paint(intersection({x() + area.x, y() + area.y, area.width, area.height}, visible), true);
    }
  } else {
    // Uncovered, resized or drawn afresh: all of the damaged part, whatever was sent before.
    Rectangle clip;
    fl_clip_box(visible.x, visible.y, visible.width, visible.height, clip.x, clip.y, clip.width, clip.height);
    paint(clip, false);
  }
  changed_.clear();
}

void DrawPanelWidget::paint(const Rectangle& area, bool onlyChanged) {
  if (isEmpty(area)) return;
  const Rectangle imageArea = image_.pixels != nullptr
                                  ? intersection(area, {x(), y(), image_.width, image_.height})
                                  : Rectangle{area.x, area.y, 0, 0};
  const Fl_Window* owner = window();
  if (!isEmpty(imageArea)) {
    upload_.send(image_, x(), y(), imageArea, owner ? owner->w() : w(), owner ? owner->h() : h(),
                 onlyChanged);
  }
  // What the picture does not reach shows the window's background.
  const int areaRight = area.x + area.width, areaBottom = area.y + area.height;
  const int imageRight = x() + image_.width, imageBottom = y() + image_.height;
  fl_color(FL_BACKGROUND_COLOR);
  if (isEmpty(imageArea)) {
    fl_rectf(area.x, area.y, area.width, area.height);
    return;
  }
  if (areaRight > imageRight) fl_rectf(imageRight, area.y, areaRight - imageRight, area.height);
  if (areaBottom > imageBottom) {
    fl_rectf(area.x, imageBottom, std::min(areaRight, imageRight) - area.x, areaBottom - imageBottom);
  }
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
