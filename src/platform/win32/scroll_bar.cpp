#include "platform/win32/native_controls.h"

namespace taliro::platform {
namespace {

// The system's scroll bar. It only asks: the runtime decides each value and shows it with showThumb.
class NativeScrollBar : public NativeControl, public ScrollBarPeer {
 public:
  NativeScrollBar(HWND parent, bool horizontal, const Rectangle& geometry, ControlListener& listener)
      : listener_(listener) {
    create(parent, L"SCROLLBAR", horizontal ? SBS_HORZ : SBS_VERT, geometry, "");
  }
  ~NativeScrollBar() override { destroy(); }

  void setGeometry(const Rectangle& client) override { moveTo(client); }
  void setVisible(bool visible) override { show(visible); }

  // The thumb is as long as the page: with the page counted into the range, the thumb reaches high.
  void showThumb(int position, int low, int high, int pageStep) override {
    const int page = pageStep > 0 ? pageStep : 1;
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO),
                    .fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                    .nMin = low,
                    .nMax = high + page - 1,
                    .nPage = static_cast<UINT>(page),
                    .nPos = position};
    SetScrollInfo(window_, SB_CTL, &info, TRUE);
  }

  void scrolled(WORD request) override {
    switch (request) {
      case SB_LINEUP:
        listener_.scroll(ScrollPart::lineUp, 0);
        break;
      case SB_LINEDOWN:
        listener_.scroll(ScrollPart::lineDown, 0);
        break;
      case SB_PAGEUP:
        listener_.scroll(ScrollPart::pageUp, 0);
        break;
      case SB_PAGEDOWN:
        listener_.scroll(ScrollPart::pageDown, 0);
        break;
      case SB_THUMBTRACK:
        listener_.scroll(ScrollPart::thumbTrack, trackedPosition());
        break;
      case SB_THUMBPOSITION:
        listener_.scroll(ScrollPart::thumbRelease, trackedPosition());
        break;
      default:
        break;
    }
  }

 private:
  // The message carries only 16 bits of it; the bar keeps all 32.
  int trackedPosition() const {
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_TRACKPOS};
    GetScrollInfo(window_, SB_CTL, &info);
    return info.nTrackPos;
  }

  ControlListener& listener_;
};

}  // namespace

std::unique_ptr<ControlPeer> createScrollBar(HWND parent, bool horizontal, const Rectangle& geometry,
                                             ControlListener& listener) {
  auto bar = std::make_unique<NativeScrollBar>(parent, horizontal, geometry, listener);
  return std::unique_ptr<ControlPeer>(static_cast<ScrollBarPeer*>(bar.release()));
}

}  // namespace taliro::platform
