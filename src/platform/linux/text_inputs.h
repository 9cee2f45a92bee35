#pragma once
// The edit boxes. Enter does nothing in them: it submits nothing and moves no focus. The masked one shows
// one "*" for every character typed, and neither copies nor cuts what it holds.
#include <FL/Fl_Input.H>

namespace taliro::platform {

class SingleLineInput : public Fl_Input {
 public:
  SingleLineInput(int x, int y, int width, int height);

 protected:
  int handle(int event) override;
};

class MaskedInput : public SingleLineInput {
 public:
  MaskedInput(int x, int y, int width, int height);

 protected:
  int handle(int event) override;
  void draw() override;

 private:
  double maskWidth(int characters) const;  // in the current font
  int characterAt(int windowX) const;      // the mask character nearest to a pointer position
  void placeCursorAtPointer(bool extendSelection);
  void keepCursorInView(int width);

  int scrolled_ = 0;  // pixels of the mask scrolled off to the left
};

}  // namespace taliro::platform
