#include "recording/frame_composition.h"

#include <string>

#include "assets/pointer_mark.h"
#include "graphics/parallel_decoder.h"
#include "graphics/picture_format.h"
#include "recording/container_format.h"
#include "recording/entry_lists.h"
#include "recording/number_reading.h"
#include "recording/recording_model.h"
#include "recording/tile_grid.h"
#include "ui/main_window.h"

namespace taliro::recording {
namespace {

inline constexpr double captionPoints = 25;
inline constexpr double counterPoints = 10;
inline constexpr std::uint32_t captionColour = 0x000000FF;      // red, as a Windows colour value
inline constexpr std::uint32_t counterBackground = 0x00FF0000;  // blue
inline constexpr int captionX = 10, captionY = 10;
inline constexpr int counterX = 10, counterY = 45;
inline constexpr int pointerMarkSize = 30;

const graphics::Picture& pointerMark() {
  static const graphics::Picture mark = [] {
    auto decoded = graphics::decodePicture(assets::pointerMarkIco());
    return decoded ? std::move(*decoded) : graphics::Picture();
  }();
  return mark;
}

struct PointerPosition {
  std::int32_t x;
  std::int32_t y;
};

PointerPosition pointerOf(ByteView entry) {
  const Pieces fields = fieldsOf(entry);
  const std::int32_t x = readNumber(fields.at(pointerXField));
  return {x, readNumber(fields.at(pointerYField))};
}

// Tiles are decoded on worker threads but drawn here in their order, so a later tile still covers an
// earlier one. A tile that does not decode draws nothing.
void drawTiles(runtime::DrawPanel& panel, const Pieces& tiles, const Pieces& numbers, TileSize tileSize) {
  graphics::ParallelDecoder::shared().decodeInOrder(
      tiles.items(), [&](std::size_t index, const Result<graphics::Picture>& picture) {
        if (!picture) return;
        const TileOrigin origin =
            tileOrigin(readNumber(numbers.at(static_cast<std::int64_t>(index) + 1)), tileSize);
        panel.drawPicture(*picture, origin.x, origin.y);
      });
}

void writeCaptionAndCounter(runtime::DrawPanel& panel, std::int32_t n, const RecordingModel& model) {
  panel.setFontSize(captionPoints);
  panel.setTextColour(captionColour);
  panel.writeText(model.overlayCaption, captionX, captionY);
  panel.setFontSize(counterPoints);
  panel.setTextBackground(counterBackground);
  panel.writeText(std::to_string(n) + "/" + std::to_string(model.frameCount), counterX, counterY);
}

}  // namespace

void showFrame(std::int32_t n) {
  RecordingModel& model = recordingModel();
  const Pieces tiles = splitIntoPieces(model.framePictures.at(n), model.tileSeparator);
  const Pieces numbers = fieldsOf(model.frameTileLists.at(n));
  const PointerPosition pointer = pointerOf(model.framePointers.at(n));
  const TileSize tileSize = tileSizeOf(model.frameWidth, model.frameHeight);

  runtime::DrawPanel& panel = ui::画板1();
  if (model.composedPicture.taken) {
    graphics::restoreArea(panel.raster(), model.composedPicture.underPointer);
    const auto& under = model.composedPicture.underPointer;
    panel.rasterChanged(under.x, under.y, under.pixels.width(), under.pixels.height());
  }
  if (tiles.count() == numbers.count()) {
    drawTiles(panel, tiles, numbers, tileSize);
    writeCaptionAndCounter(panel, n, model);
  }
  model.composedPicture = {
      true, graphics::saveArea(panel.raster(), pointer.x, pointer.y, pointerMarkSize, pointerMarkSize)};
  panel.drawPictureScaled(pointerMark(), pointer.x, pointer.y, pointerMarkSize, pointerMarkSize);
}

}  // namespace taliro::recording
