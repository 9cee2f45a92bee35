#pragma once
// The draw panel keeps everything drawn on it in its own raster, which the peer repaints from. The raster
// is made at the panel's size when something is first drawn, not before.
#include <cstdint>
#include <string>

#include "graphics/picture.h"
#include "runtime/definitions.h"
#include "runtime/double_click.h"
#include "runtime/text.h"
#include "runtime/unit.h"

namespace taliro::runtime {

class DrawPanel : public Unit, private platform::ControlListener {
 public:
  DrawPanel(UnitHost& host, const UnitDef& def);

  std::uint32_t textColour() const { return textColour_; }
  std::uint32_t textBackground() const { return textBackground_; }
  int characterHeight() const { return characterHeight_; }
  void setTextColour(std::uint32_t colourRef) { textColour_ = colourRef; }
  void setTextBackground(std::uint32_t colourRef) { textBackground_ = colourRef; }
  void setCharacterHeight(int height) { characterHeight_ = height; }
  const DrawPanelSettings& settings() const { return settings_; }

  // The kept raster, at the panel's size; made (filled with the background) on first use. A raster the
  // machine cannot hold is the allocation failure of the fatal report.
  graphics::Picture& raster();
  bool hasRaster() const { return !raster_.empty(); }
  // Tells the peer which part of the raster changed, so only that is sent to the screen.
  void rasterChanged(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);

  // Drawing operations. Picture data that is empty or of no known format draws nothing.
  void drawPictureData(ByteView data, std::int64_t x, std::int64_t y);
  void drawPicture(const graphics::Picture& picture, std::int64_t x, std::int64_t y);
  void drawPictureScaled(const graphics::Picture& picture, std::int64_t x, std::int64_t y, std::int64_t width,
                         std::int64_t height);
  // The resolution that turns points into pixels: the screen's.
  int dotsPerInch() const;
  // The whole panel as a 24-bit BMP file.
  std::string pictureAsBmp();

 private:
  void geometryChanged() override;
  void pointer(const platform::PointerInput& input) override;
  platform::DrawPanelPeer& panelPeer() const;
  void resizeRaster();
  void showRaster();

  DrawPanelSettings settings_;
  std::uint32_t textColour_;
  std::uint32_t textBackground_;
  int characterHeight_;
  graphics::Picture raster_;
  DoubleClickRule doubleClicks_;
};

}  // namespace taliro::runtime
