#pragma once
// The timeline: the track with the part played so far, a mark at every frame the player would end on,
// and the thumb at the frame on screen. A press or a drag anywhere on it seeks, and the picture follows.
#include <FL/Fl_Widget.H>

#include <cstdint>
#include <functional>
#include <vector>

namespace taliro::tools::view {

class TimelineView : public Fl_Widget {
 public:
  struct Listener {
    std::function<void()> held;
    std::function<void(std::int32_t frame)> moved;
    std::function<void()> released;
  };

  TimelineView(int x, int y, int width, int height, Listener listener);

  void showPosition(std::int32_t frame, std::int32_t frameCount);
  void setProblemFrames(std::vector<std::int32_t> frames);

 protected:
  void draw() override;
  int handle(int event) override;

 private:
  int trackLeft() const { return x() + thumbHalf; }
  int trackWidth() const { return w() - 2 * thumbHalf; }
  std::int32_t frameUnderPointer() const;

  static constexpr int thumbHalf = 6;
  Listener listener_;
  std::int32_t frame_ = 0;
  std::int32_t frameCount_ = 0;
  std::vector<std::int32_t> problems_;
};

}  // namespace taliro::tools::view
