#pragma once
#include <FL/Fl_Widget.H>

#include "platform/damage_list.h"
#include "platform/linux/panel_upload.h"
#include "platform/toolkit.h"

namespace taliro::platform {

// Paints the visible part of the panel's kept picture and reports left presses and right-button releases.
// The hand pointer shows over the visible part only. Changes the panel reports are sent alone, as their
// own rectangles; an uncovered or resized window is painted whole.
class DrawPanelWidget : public Fl_Widget, public DrawPanelPeer {
 public:
  DrawPanelWidget(const Rectangle& geometry, ControlListener& listener);
  ~DrawPanelWidget() override;

  void setGeometry(const Rectangle& client) override;
  void setVisible(bool visible) override;
  void setImage(PanelImage image) override;
  void imageChanged(const Rectangle& area) override;

 protected:
  void draw() override;
  int handle(int event) override;

 private:
  PointerInput pointerInput(PointerAction action) const;
  bool showsAt(int windowX, int windowY) const;  // the panel is seen there, not a control above it
  void showHand(bool hand);
  Rectangle visibleArea() const;  // window coordinates
  void paint(const Rectangle& area, bool onlyChanged);

  ControlListener& listener_;
  PanelImage image_;
  bool handShown_ = false;
  DamageList changed_;  // image coordinates
  PanelUpload upload_;
};

}  // namespace taliro::platform
