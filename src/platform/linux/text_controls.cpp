/*
 * Creates the FLTK widget for a control kind and wraps it in a TextControl, through which the
 * caller moves, shows and fills it without knowing the widget's type. A new FLTK widget joins the
 * group that is current at that moment, so the window's group must be current when
 * createTextControl runs. The wrapper does not delete its widget, so it must not be used once the
 * group has done so.
 */
#include "platform/linux/text_controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>

#include <string>

#include "platform/linux/text_inputs.h"

namespace taliro::platform {
namespace {

// Wraps one toolkit widget; the widget belongs to the window's group, which deletes it.
template <class Widget>
class TextControl : public TextPeer {
 public:
  TextControl(Widget* widget, std::string_view caption) : widget_(widget) { setText(caption); }

  void setGeometry(const Rectangle& client) override {
    widget_->resize(client.x, client.y, client.width, client.height);
  }
  void setVisible(bool visible) override { visible ? widget_->show() : widget_->hide(); }

  void setText(std::string_view utf8) override {
    // Inputs keep their text in value(), other widgets in their label. value() takes a length, so
    // the view needs no terminating zero; copy_label needs one, hence the temporary string, which
    // the widget copies.
    if constexpr (std::is_base_of_v<Fl_Input_, Widget>) {
      widget_->value(utf8.data(), static_cast<int>(utf8.size()));
    } else {
      widget_->copy_label(std::string(utf8).c_str());
    }
  }
  std::string text() const override {
    if constexpr (std::is_base_of_v<Fl_Input_, Widget>) {
      return std::string(widget_->value(), static_cast<std::size_t>(widget_->size()));
    } else {
      // A label may be null, from which a std::string must not be built.
      return widget_->label() ? widget_->label() : "";
    }
  }

 protected:
  Widget* widget_;
};

void buttonPressed(Fl_Widget*, void* listener) {
  static_cast<ControlListener*>(listener)->clicked();
}

}  // namespace

std::unique_ptr<ControlPeer> createTextControl(ControlKind kind, const Rectangle& geometry,
                                               std::string_view captionUtf8, ControlListener& listener) {
  const int x = geometry.x, y = geometry.y, w = geometry.width, h = geometry.height;
  switch (kind) {
    case ControlKind::editBox:
      return std::make_unique<TextControl<SingleLineInput>>(new SingleLineInput(x, y, w, h), captionUtf8);
    case ControlKind::passwordBox:
      return std::make_unique<TextControl<MaskedInput>>(new MaskedInput(x, y, w, h), captionUtf8);
    case ControlKind::label: {
      auto* label = new Fl_Box(x, y, w, h);
      label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_TOP);
      return std::make_unique<TextControl<Fl_Box>>(label, captionUtf8);
    }
    case ControlKind::button: {
      auto* button = new Fl_Button(x, y, w, h);
      // The widget keeps the listener as a bare pointer, so the listener must outlive the button's
      // last click.
      button->callback(buttonPressed, &listener);
      return std::make_unique<TextControl<Fl_Button>>(button, captionUtf8);
    }
    default:
      // Kinds that are not text controls give null, which the caller has to check for.
      return nullptr;
  }
}

}  // namespace taliro::platform
