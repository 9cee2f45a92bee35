#pragma once
#include <FL/Fl_Widget.H>

#include "platform/toolkit.h"

namespace taliro::platform {

// Paints the visible part of the panel's kept picture and reports left presses and right-button releases.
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

  ControlListener& listener_;
  PanelImage image_;
};

}  // namespace taliro::platform
