#pragma once
// The toolkit seam: top-level windows and their controls, without a toolkit type in sight. The runtime
// owns every unit's state; a peer only mirrors it on screen and reports input through a listener.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace taliro::platform {

struct Rectangle {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Raw input, in toolkit terms; the runtime turns it into events.
// Which presses make a double-click is the runtime's to decide, from the times and screen positions.
enum class PointerAction { leftDown, rightUp };
enum class ScrollPart { lineUp, lineDown, pageUp, pageDown, thumbTrack, thumbRelease };
struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
struct PointerInput {
  PointerAction action = PointerAction::leftDown;
  int x = 0;  // in the control
  int y = 0;
  int screenX = 0;
  int screenY = 0;
  std::uint32_t timeMs = 0;  // the X server's time of the event
  Modifiers modifiers;
};

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void closeRequested() = 0;                      // close box, Esc
  virtual void clientResized(int width, int height) = 0;  // by the user or the window manager
  virtual void clientMoved(int x, int y) = 0;
  virtual void wheelTurned(int rotation, Modifiers modifiers) = 0;  // 120 per notch, + away from user
};

class ControlListener {
 public:
  virtual ~ControlListener() = default;
  virtual void pointer(const PointerInput&) {}
  virtual void scroll(ScrollPart, int /*thumbValue*/) {}
  virtual void clicked() {}
};

// What a draw panel shows: 0xAARRGGBB rows, top row first. The peer paints only what is visible.
struct PanelImage {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void setGeometry(const Rectangle& client) = 0;
  virtual void setVisible(bool visible) = 0;
};

class ScrollBarPeer : public ControlPeer {
 public:
  virtual void showThumb(int position, int low, int high, int pageStep) = 0;
};

class DrawPanelPeer : public ControlPeer {
 public:
  // The panel keeps its picture; the peer repaints from it when told and when uncovered.
  virtual void setImage(PanelImage image) = 0;
  // Only the areas told are sent to the screen, and of them only the pixels that differ from what was sent.
  virtual void imageChanged(const Rectangle& area) = 0;
};

// What the draw panels have sent to the X server since the program started.
struct UploadCounters {
  std::uint64_t pixels = 0;
  std::uint64_t bytes = 0;
  std::uint64_t requests = 0;
};
UploadCounters panelUploadCounters();

// Draws whatever is due now and waits until the X server has done it.
void flushDrawing();

class TextPeer : public ControlPeer {
 public:
  virtual void setText(std::string_view utf8) = 0;
  virtual std::string text() const = 0;  // UTF-8
};

enum class ControlKind { hScrollBar, vScrollBar, drawPanel, editBox, passwordBox, label, button };

struct WindowStyle {
  std::string titleUtf8;
  Rectangle client;  // screen position and size of the client area
  bool resizable = true;
  bool escCloses = true;
};

class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual void setTitle(std::string_view utf8) = 0;
  virtual Rectangle clientArea() const = 0;  // screen position and size
  virtual void resizeClient(int width, int height) = 0;
  virtual void moveClient(int x, int y) = 0;
  virtual void show() = 0;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
  virtual std::uintptr_t nativeHandle() const = 0;
  // The resolution of the screen the window is on, which turns font points into pixels.
  virtual int dotsPerInch() const = 0;
  // Controls are created in the order they are added; later ones are drawn under earlier ones, so the
  // draw panel (added last) never covers the scroll bars.
  virtual std::unique_ptr<ControlPeer> addControl(ControlKind kind, const Rectangle& geometry,
                                                  std::string_view captionUtf8,
                                                  ControlListener& listener) = 0;
};

// Connects the toolkit to the X display (once); false when there is no display to reach. Nothing that
// shows a window may be called before this has returned true.
bool openDisplay();

// What a top-level window's frame adds around its client area: the offset of the client area from the
// window's outer top-left corner, and the extra width and height.
struct WindowFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
// Where the window manager draws the frame (X11), the outer size counts this nominal one, so that layout
// constants that count the frame fit whatever is drawn.
inline constexpr WindowFrame nominalWindowFrame{.left = 3, .top = 23, .width = 6, .height = 26};

// Where windows get their peers: the toolkit on the display, or a stand-in without one (tests).
class PeerFactory {
 public:
  virtual ~PeerFactory() = default;
  // The frame of a window with that style; the system's real one where the program draws it (Win32).
  virtual WindowFrame windowFrame(bool /*resizable*/) const { return nominalWindowFrame; }
  virtual std::unique_ptr<WindowPeer> createWindowPeer(const WindowStyle& style,
                                                       WindowListener& listener) = 0;
  // The screen windows are placed on.
  virtual Rectangle primaryScreen() const = 0;
};

// The toolkit's peers.
PeerFactory& toolkitPeers();

Rectangle primaryScreen();
// The screen's vertical resolution, which turns a font size in points into pixels on it; 96 where there is
// no display to ask.
int screenDotsPerInch();

// Shows items as a pop-up menu at a screen position and returns the index of the chosen item, or -1.
// Separators are items whose caption is "-". Runs a nested event loop.
int popUpMenu(const std::vector<std::string>& captionsUtf8, int screenX, int screenY);

std::pair<int, int> pointerScreenPosition();

}  // namespace taliro::platform
