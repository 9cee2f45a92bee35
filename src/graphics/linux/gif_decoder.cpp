// The one adapter to giflib. Only the first frame is decoded and placed on its logical screen.
//
// The records are walked by hand instead of DGifSlurp: the slurp decodes every frame of an animation and
// allocates each frame at its declared size before we could check it against our caps.
#include "graphics/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/gif_screen.h"
#include "graphics/palette.h"

namespace taliro::graphics {
namespace {

using Bytes = std::span<const std::uint8_t>;

struct MemoryInput {
  Bytes data;
  std::size_t position = 0;
};

int readFromMemory(GifFileType* file, GifByteType* out, int length) {
  auto* input = static_cast<MemoryInput*>(file->UserData);
  const std::size_t count =
      std::min<std::size_t>(length < 0 ? 0 : length, input->data.size() - input->position);
  std::memcpy(out, input->data.data() + input->position, count);
  input->position += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* file) const {
    int error = 0;
    DGifCloseFile(file, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

Error gifError(const char* step, int code) {
  const char* text = GifErrorString(code);
  return makeError(std::string("GIF ") + step + ": " + (text ? text : "unknown error"));
}

// Reads extensions up to the first image descriptor, keeping the graphics control block that precedes it.
bool skipToFirstImage(GifFileType* file, int& transparentIndex) {
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(file, &type) == GIF_ERROR) return false;
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(file) != GIF_ERROR;
    if (type != EXTENSION_RECORD_TYPE) return false;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(file, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block) {
      GraphicsControlBlock control{};
      if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
        transparentIndex = control.TransparentColor;
      }
    }
    while (block) {
      if (DGifGetExtensionNext(file, &block) == GIF_ERROR) return false;
    }
  }
}

Palette readColours(const ColorMapObject* map) {
  Palette palette;
  palette.fill(opaque(0, 0, 0));  // indices past the colour map read as black
  const int count = std::min<int>(map->ColorCount, static_cast<int>(palette.size()));
  for (int i = 0; i < count; ++i) {
    palette[i] = opaque(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
  }
  return palette;
}

// Interlaced frames store rows in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
// every 2nd from 1.
std::vector<std::int64_t> rowOrder(std::int64_t height, bool interlaced) {
  std::vector<std::int64_t> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (std::int64_t y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  constexpr std::array<std::array<int, 2>, 4> passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  for (const auto& [start, step] : passes) {
    for (std::int64_t y = start; y < height; y += step) order.push_back(y);
  }
  return order;
}

// Every row is decoded, whatever the window: data broken below it fail the picture as a whole.
bool decodeRows(GifFileType* file, const GifPlacement& p, const Palette& palette, int transparentIndex,
                ClippedPicture& picture) {
  std::vector<GifPixelType> line(static_cast<std::size_t>(p.width));
  GifScreenPainter painter(picture, p, palette, transparentIndex);
  for (std::int64_t row : rowOrder(p.height, file->Image.Interlace)) {
    if (DGifGetLine(file, line.data(), static_cast<int>(p.width)) == GIF_ERROR) return false;
    painter.paintRow(row, line.data());
  }
  painter.finish();
  return true;
}

}  // namespace

Result<ClippedPicture> decodeGif(Bytes data, const PictureWindow& window) {
  MemoryInput input{data, 0};
  int error = 0;
  GifHandle file(DGifOpen(&input, readFromMemory, &error));
  if (!file) return gifError("open", error);
  int transparentIndex = noTransparentIndex;
  if (!skipToFirstImage(file.get(), transparentIndex)) return gifError("records", file->Error);
  const ColorMapObject* map = file->Image.ColorMap ? file->Image.ColorMap : file->SColorMap;
  if (!map) return makeError("GIF without a colour map");
  const GifImageDesc& desc = file->Image;
  Result<GifPlacement> placement =
      placeGifFrame({file->SWidth, file->SHeight, desc.Left, desc.Top, desc.Width, desc.Height});
  if (!placement) return placement.error();
  Result<ClippedPicture> picture = createGifScreen(placement.value(), window);
  if (!picture) return picture;
  if (!decodeRows(file.get(), placement.value(), readColours(map), transparentIndex, picture.value())) {
    return gifError("pixels", file->Error);
  }
  return picture;
}

}  // namespace taliro::graphics
