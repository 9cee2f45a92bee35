#pragma once
// Stand-in peers for windows without a display: each keeps and records what the runtime told it, and a
// test can find it by the window's title to look at that or to report input through its listeners.
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit.h"

namespace taliro::test {

struct FakeControl {
  platform::ControlKind kind;
  platform::Rectangle geometry;
  std::string text;  // UTF-8: the caption it was made with, then what setText wrote
  bool visible = true;
  int thumbPosition = 0;                     // scroll bars
  int imageWidth = 0, imageHeight = 0;       // draw panels: the raster last given
  std::vector<platform::Rectangle> changed;  // draw panels: every area reported changed
  platform::ControlListener* listener = nullptr;
};

struct FakeWindow {
  platform::WindowStyle style;
  platform::Rectangle client;
  std::string title;  // UTF-8
  bool shown = false;
  bool enabled = true;
  platform::WindowListener* listener = nullptr;
  std::vector<std::shared_ptr<FakeControl>> controls;  // in the order they were added
};

class FakePeers : public platform::PeerFactory {
 public:
  std::unique_ptr<platform::WindowPeer> createWindowPeer(const platform::WindowStyle& style,
                                                         platform::WindowListener& listener) override;
  platform::Rectangle primaryScreen() const override { return screen; }

  // The windows made so far, the closed ones included, in the order they were made.
  const std::vector<std::shared_ptr<FakeWindow>>& windows() const { return windows_; }
  void forget() { windows_.clear(); }

  platform::Rectangle screen{0, 0, 1280, 1024};
  int dotsPerInch = 96;

 private:
  std::vector<std::shared_ptr<FakeWindow>> windows_;
};

// The one stand-in every headless test uses.
FakePeers& fakePeers();

}  // namespace taliro::test
