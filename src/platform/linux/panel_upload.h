#pragma once
// Sending parts of the draw panel's picture to the X server. What the window shows is mirrored in the
// server's pixel format: in a shared-memory image (MIT-SHM) when the server offers one, in our own memory
// otherwise. An area is converted into the mirror a pixel word at a time and sent from there; while
// converting, the rows and columns that differ from what the mirror held are found, and only their box
// is sent, so a part drawn again with the same pixels (the caption over an unchanged frame) costs no
// transfer at all. Visuals that are not 16- or 32-bit true colour are left to the toolkit's own drawing.
#include <cstdint>
#include <memory>

#include "platform/toolkit.h"

namespace taliro::platform {

class PanelUpload {
 public:
  PanelUpload();
  ~PanelUpload();
  PanelUpload(const PanelUpload&) = delete;
  PanelUpload& operator=(const PanelUpload&) = delete;

  // Sends area (window coordinates, inside the window of windowWidth x windowHeight) to the drawable the
  // toolkit draws the window into; window pixel (x, y) shows image pixel (x - imageX, y - imageY), and
  // area lies inside the image. With onlyChanged, pixels equal to those sent before are left out; without
  // it (the window is drawn afresh, its earlier content is unknown) everything is sent.
  void send(const PanelImage& image, int imageX, int imageY, const Rectangle& area, int windowWidth,
            int windowHeight, bool onlyChanged);

 private:
  struct Mirror;
  void fitMirror(int windowWidth, int windowHeight);
  // The box of what changed inside area, with the mirror brought up to date; empty when nothing did.
  Rectangle convert(const PanelImage& image, int imageX, int imageY, const Rectangle& area, bool onlyChanged);
  void put(const Rectangle& box);
  void sendThroughToolkit(const PanelImage& image, int imageX, int imageY, const Rectangle& area);

  std::unique_ptr<Mirror> mirror_;
};

// Whether the shared-memory image may be used where the server offers it (on by default; tests turn it
// off to try the plain path). Takes effect for mirrors made afterwards.
void allowSharedMemoryUploads(bool allowed);

}  // namespace taliro::platform
