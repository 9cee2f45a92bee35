/*
 * Peers that draw nothing and write each call into shared records. createWindowPeer fills a
 * FakeWindow, keeps one reference in the factory's list and gives another to the returned peer;
 * addControl does the same with a FakeControl in its window. A record therefore outlives the peer
 * the runtime destroys, until forget() clears the list. Listeners are kept as plain pointers, so a
 * test may report input through one only while the listener object still exists.
 */
#include "support/fake_peers.h"

#include <cstdint>

namespace taliro::test {
namespace {

class FakeControlPeer : public platform::ScrollBarPeer,
                        public platform::DrawPanelPeer,
                        public platform::TextPeer {
 public:
  explicit FakeControlPeer(std::shared_ptr<FakeControl> state) : state_(std::move(state)) {}

  void setGeometry(const platform::Rectangle& client) override { state_->geometry = client; }
  void setVisible(bool visible) override { state_->visible = visible; }
  // Only the position is recorded; the other three numbers are dropped, so no test can check them
  // here.
  void showThumb(int position, int, int, int) override { state_->thumbPosition = position; }
  // Keeps the size of the raster, not its pixels.
  void setImage(platform::PanelImage image) override {
    state_->imageWidth = image.width;
    state_->imageHeight = image.height;
  }
  void imageChanged(const platform::Rectangle& area) override { state_->changed.push_back(area); }
  void setText(std::string_view utf8) override { state_->text = std::string(utf8); }
  std::string text() const override { return state_->text; }

 private:
  std::shared_ptr<FakeControl> state_;
};

// The peer interfaces of a control kind are bases of one fake; the runtime casts to the one it expects.
std::unique_ptr<platform::ControlPeer> controlPeer(std::shared_ptr<FakeControl> state) {
  auto peer = std::make_unique<FakeControlPeer>(state);
  switch (state->kind) {
    case platform::ControlKind::hScrollBar:
    case platform::ControlKind::vScrollBar:
      // Naming ScrollBarPeer first settles which path leads to the ControlPeer base, and release()
      // hands ownership to the new pointer. The kind must pick the interface the runtime will cast
      // back to.
      return std::unique_ptr<platform::ControlPeer>(static_cast<platform::ScrollBarPeer*>(peer.release()));
    case platform::ControlKind::drawPanel:
      return std::unique_ptr<platform::ControlPeer>(static_cast<platform::DrawPanelPeer*>(peer.release()));
    default:
      // Every kind not named above is treated as a text control.
      return std::unique_ptr<platform::ControlPeer>(static_cast<platform::TextPeer*>(peer.release()));
  }
}

class FakeWindowPeer : public platform::WindowPeer {
 public:
  FakeWindowPeer(std::shared_ptr<FakeWindow> state, const FakePeers& peers)
      : state_(std::move(state)), peers_(peers) {}

  void setTitle(std::string_view utf8) override { state_->title = std::string(utf8); }
  platform::Rectangle clientArea() const override { return state_->client; }
  void resizeClient(int width, int height) override {
    state_->client.width = width;
    state_->client.height = height;
  }
  void moveClient(int x, int y) override {
    state_->client.x = x;
    state_->client.y = y;
  }
  void show() override { state_->shown = true; }
  void setEnabled(bool enabled) override { state_->enabled = enabled; }
  bool enabled() const override { return state_->enabled; }
  // The record's address serves as the handle: non-zero and distinct among living records, but no
  // real window id.
  std::uintptr_t nativeHandle() const override { return reinterpret_cast<std::uintptr_t>(state_.get()); }
  int dotsPerInch() const override { return peers_.dotsPerInch; }
  std::unique_ptr<platform::ControlPeer> addControl(platform::ControlKind kind,
                                                    const platform::Rectangle& geometry,
                                                    std::string_view captionUtf8,
                                                    platform::ControlListener& listener) override {
    auto control = std::make_shared<FakeControl>();
    control->kind = kind;
    control->geometry = geometry;
    control->text = std::string(captionUtf8);
    control->listener = &listener;
    state_->controls.push_back(control);
    return controlPeer(control);
  }

 private:
  std::shared_ptr<FakeWindow> state_;
  // Held by reference, so a test that changes dotsPerInch also changes what existing windows
  // report; the factory must outlive its window peers.
  const FakePeers& peers_;
};

}  // namespace

std::unique_ptr<platform::WindowPeer> FakePeers::createWindowPeer(const platform::WindowStyle& style,
                                                                  platform::WindowListener& listener) {
  auto window = std::make_shared<FakeWindow>();
  window->style = style;
  window->client = style.client;
  window->title = style.titleUtf8;
  window->listener = &listener;
  windows_.push_back(window);
  return std::make_unique<FakeWindowPeer>(window, *this);
}

FakePeers& fakePeers() {
  // Made on the first call and shared by the whole process. forget() clears only the windows, so a
  // changed screen or dotsPerInch carries over into the next test.
  static FakePeers peers;
  return peers;
}

}  // namespace taliro::test
