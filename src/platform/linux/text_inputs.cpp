/*
 * Two single-line inputs: a plain one that swallows Enter, and a masked one that draws an asterisk
 * per character and places the cursor itself. Values and cursor positions are byte offsets into
 * UTF-8 text, while the mask counts characters, so each step between text and screen converts one
 * to the other. scrolled_ holds how many pixels the mask is shifted left; draw updates it and the
 * next mouse press reads it, so a click is measured against the picture last drawn.
 */
#include "platform/linux/text_inputs.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

namespace taliro::platform {
namespace {

constexpr char maskCharacter = '*';
constexpr int textInset = 1;  // pixels between the frame and the first character

bool isEnter(int key) {
  return key == FL_Enter || key == FL_KP_Enter;
}

// Characters of UTF-8 text before a byte offset: continuation bytes do not count.
int charactersBefore(const char* text, int offset) {
  int count = 0;
  // Continuation bytes have 10 as their top two bits. In the bytes 61 C3 A9, a letter and a
  // two-byte character, A9 is skipped and the count is 2.
  for (int i = 0; i < offset; ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return count;
}

// The byte offset of a character of UTF-8 text, or its end.
int offsetOfCharacter(const char* text, int size, int character) {
  int offset = 0;
  for (int seen = 0; offset < size; ++offset) {
    if ((static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) continue;
    // With the bytes 61 C3 A9 62, character 2 starts at offset 3, and character 3 is the end, 4.
    if (seen++ == character) return offset;
  }
  return size;
}

}  // namespace

SingleLineInput::SingleLineInput(int x, int y, int width, int height) : Fl_Input(x, y, width, height) {
  // No callback is wanted for changes; the text is read from the widget when needed.
  when(FL_WHEN_NEVER);
}

int SingleLineInput::handle(int event) {
  // Taken here, so it neither moves the focus nor falls through to a shortcut of the window.
  if (event == FL_KEYBOARD && isEnter(Fl::event_key())) return 1;
  return Fl_Input::handle(event);
}

MaskedInput::MaskedInput(int x, int y, int width, int height) : SingleLineInput(x, y, width, height) {
  type(FL_SECRET_INPUT);
}

int MaskedInput::handle(int event) {
  // The toolkit goes first, since it also handles the focus and the selection; its cursor position
  // is then replaced.
  const int handled = SingleLineInput::handle(event);
  // The toolkit places the cursor by the widths of a mask of its own; this one is placed by ours. A double
  // click selects everything, as the toolkit already did.
  const bool leftButton = Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() == 0;
  if (event == FL_PUSH && leftButton) placeCursorAtPointer(Fl::event_state(FL_SHIFT) != 0);
  if (event == FL_DRAG && leftButton) placeCursorAtPointer(true);
  return handled;
}

// Measures in the current font, so fl_font must have been called with the text font before.
double MaskedInput::maskWidth(int characters) const {
  const std::string mask(static_cast<std::size_t>(characters), maskCharacter);
  return fl_width(mask.c_str(), characters);
}

int MaskedInput::characterAt(int windowX) const {
  fl_font(textfont(), textsize());
  const int count = charactersBefore(value(), size());
  // Distance of the pointer from the start of the mask, with the part scrolled out of view added
  // back.
  const double wanted = windowX - (x() + Fl::box_dx(box()) + textInset) + scrolled_;
  const double step = fl_width(&maskCharacter, 1);
  if (step <= 0) return 0;
  // Rounds to the nearest gap between characters: at 6 pixels each, 14 gives 2 and 16 gives 3. The
  // clamp catches a pointer left of the text or past its end.
  return std::clamp(static_cast<int>(wanted / step + 0.5), 0, count);
}

void MaskedInput::placeCursorAtPointer(bool extendSelection) {
  const int at = offsetOfCharacter(value(), size(), characterAt(Fl::event_x()));
  // Keeping the mark leaves the other end of the selection where it was; with one argument both
  // move and the selection is dropped.
  extendSelection ? position(at, mark()) : position(at);
}

void MaskedInput::keepCursorInView(int width) {
  const int cursor = static_cast<int>(maskWidth(charactersBefore(value(), position())) + 0.5);
  const int whole = static_cast<int>(maskWidth(charactersBefore(value(), size())) + 0.5);
  const int room = width - 2 * textInset - 2;  // the cursor is 2 pixels wide
  // With a width of 104 the room is 100, so a cursor at 130 scrolls the mask by 30.
  if (cursor - scrolled_ > room) scrolled_ = cursor - room;
  if (cursor < scrolled_) scrolled_ = cursor;
  // When the text gets shorter, this pulls it back to the right so that no needless gap is left: a
  // mask 80 wide in a room of 100 returns to 0.
  scrolled_ = std::clamp(scrolled_, 0, std::max(0, whole - room));
}

void MaskedInput::draw() {
  const Fl_Boxtype frame = box();
  draw_box(frame, color());
  const int left = x() + Fl::box_dx(frame), top = y() + Fl::box_dy(frame);
  const int width = w() - Fl::box_dw(frame), height = h() - Fl::box_dh(frame);
  // A scrolled mask starts left of the frame and a long one runs past its right edge, so both are
  // clipped.
  fl_push_clip(left, top, width, height);
  fl_font(textfont(), textsize());
  // Comes after fl_font, whose widths it uses, and before textLeft, which depends on scrolled_.
  keepCursorInView(width);
  const int count = charactersBefore(value(), size());
  const int cursor = charactersBefore(value(), position());
  // The mark may lie on either side of the cursor, so the two are put in order.
  const int selectionStart = std::min(cursor, charactersBefore(value(), mark()));
  const int selectionEnd = std::max(cursor, charactersBefore(value(), mark()));
  const bool focused = Fl::focus() == this;
  const std::string mask(static_cast<std::size_t>(count), maskCharacter);
  const float textLeft = static_cast<float>(left + textInset - scrolled_);
  const int lineTop = top + (height - fl_height()) / 2;
  const float baseline = static_cast<float>(lineTop + fl_height() - fl_descent());
  const Fl_Color text = active_r() ? textcolor() : fl_inactive(textcolor());
  fl_color(text);
  fl_draw(mask.c_str(), count, textLeft, baseline);
  if (focused && selectionStart < selectionEnd) {
    const float from = textLeft + static_cast<float>(maskWidth(selectionStart));
    const float to = textLeft + static_cast<float>(maskWidth(selectionEnd));
    fl_color(selection_color());
    fl_rectf(static_cast<int>(from + 0.5f), lineTop, static_cast<int>(to - from + 0.5f), fl_height());
    fl_color(fl_contrast(textcolor(), selection_color()));
    // The selected part is drawn a second time, over the filled bar, in a colour that contrasts
    // with it.
    fl_draw(mask.c_str() + selectionStart, selectionEnd - selectionStart, from, baseline);
  } else if (focused) {
    fl_color(cursor_color());
    fl_rectf(static_cast<int>(textLeft + maskWidth(cursor) + 0.5), lineTop, 2, fl_height());
  }
  fl_pop_clip();
}

}  // namespace taliro::platform
