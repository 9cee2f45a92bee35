// GIF through the Windows Imaging Component: the first frame's colour indices, its colour map and the
// placement and transparency from the file's own records, painted on the logical screen by the same
// rules as with giflib.
#include <propvarutil.h>

#include <vector>

#include "graphics/gif_decoder.h"
#include "graphics/gif_screen.h"
#include "graphics/win32/wic.h"

namespace taliro::graphics {
namespace {

// One number from a metadata record, or fallback when the file does not carry it.
std::int64_t recordValue(IWICMetadataQueryReader* reader, const wchar_t* name, std::int64_t fallback) {
  // recordsOf can hand over a null reader, so a file whose records could not be opened gives the
  // fallback for every query.
  if (reader == nullptr) return fallback;
  PROPVARIANT value;
  PropVariantInit(&value);
  std::int64_t result = fallback;
  // The fallback stands when the query fails, and also when the record has a type other than the
  // three below, since no conversion is tried.
  if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
    switch (value.vt) {
      case VT_UI1:
        result = value.bVal;
        break;
      case VT_UI2:
        result = value.uiVal;
        break;
      case VT_BOOL:
        result = value.boolVal != VARIANT_FALSE ? 1 : 0;
        break;
      default:
        break;
    }
  }
  // Reached after a failed query too, which is fine because PropVariantInit left the value empty;
  // a value of an unhandled type may own memory that is freed here.
  PropVariantClear(&value);
  return result;
}

wic::ComPointer<IWICMetadataQueryReader> recordsOf(IWICBitmapDecoder* decoder) {
  wic::ComPointer<IWICMetadataQueryReader> reader;
  // The result goes unchecked: a failed call leaves the pointer null, which recordValue answers
  // with its fallbacks.
  decoder->GetMetadataQueryReader(reader.put());
  return reader;
}

wic::ComPointer<IWICMetadataQueryReader> recordsOf(IWICBitmapFrameDecode* frame) {
  wic::ComPointer<IWICMetadataQueryReader> reader;
  frame->GetMetadataQueryReader(reader.put());
  return reader;
}

// The frame's own colour map, else the file's global one; an error when there is neither.
Result<Palette> coloursOf(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame) {
  wic::ComPointer<IWICPalette> map;
  HRESULT result = wic::factory()->CreatePalette(map.put());
  if (FAILED(result)) return wic::failure("GIF palette", result);
  // The decoder is asked only when the frame's copy fails; both calls fill the same map object, so
  // the code below need not know which one supplied the colours.
  if (FAILED(frame->CopyPalette(map.get())) && FAILED(decoder->CopyPalette(map.get()))) {
    return makeError("GIF without a colour map");
  }
  WICColor colours[256];
  UINT count = 0;
  result = map->GetColors(256, colours, &count);
  if (FAILED(result)) return wic::failure("GIF palette", result);
  Palette palette;
  palette.fill(opaque(0, 0, 0));  // indices past the colour map read as black
  // The alpha bits are forced on, so 0x00123456 becomes 0xFF123456: transparency comes only from
  // the index that transparentIndexOf returns, never from the colour map.
  for (UINT i = 0; i < count && i < palette.size(); ++i) palette[i] = colours[i] | 0xFF000000u;
  return palette;
}

Result<GifPlacement> placementOf(IWICBitmapDecoder* decoder, IWICBitmapFrameDecode* frame,
                                 IWICMetadataQueryReader* frameRecords) {
  UINT width = 0, height = 0;
  const HRESULT result = frame->GetSize(&width, &height);
  if (FAILED(result)) return wic::failure("GIF frame size", result);
  const auto screen = recordsOf(decoder);
  // The frame's size comes from the component, the other four numbers from the records, where a
  // missing one counts as 0 and is left to placeGifFrame to judge.
  return placeGifFrame({recordValue(screen.get(), L"/logscrdesc/Width", 0),
                        recordValue(screen.get(), L"/logscrdesc/Height", 0),
                        recordValue(frameRecords, L"/imgdesc/Left", 0),
                        recordValue(frameRecords, L"/imgdesc/Top", 0), width, height});
}

int transparentIndexOf(IWICMetadataQueryReader* frameRecords) {
  // The flag decides before the index is looked at: a record with index 0 and a cleared flag has
  // no transparent colour, rather than colour 0.
  if (recordValue(frameRecords, L"/grctlext/TransparencyFlag", 0) == 0) return noTransparentIndex;
  return static_cast<int>(recordValue(frameRecords, L"/grctlext/TransparentColorIndex", noTransparentIndex));
}

// The frame's colour indices, row by row, as stored (the component already puts interlaced rows in order).
Result<std::vector<std::uint8_t>> indicesOf(IWICBitmapFrameDecode* frame, const GifPlacement& p) {
  WICPixelFormatGUID format{};
  // The buffer below has one byte per pixel, so a frame in a wider format would neither fit it nor
  // hold colour indices.
  if (FAILED(frame->GetPixelFormat(&format)) || format != GUID_WICPixelFormat8bppIndexed) {
    return makeError("GIF frame is not colour-indexed");
  }
  // Must come before the product and the narrowing casts below, which rely on bounded dimensions.
  if (!fitsPictureLimits(p.width, p.height)) return makeError("GIF frame too large");
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(p.width * p.height));
  // Rows are packed without padding, and decodeGif counts on that to find them: with a width of 5,
  // row 2 starts at byte 10.
  const auto stride = static_cast<UINT>(p.width);
  const HRESULT result =
      frame->CopyPixels(nullptr, stride, static_cast<UINT>(indices.size()), indices.data());
  if (FAILED(result)) return wic::failure("GIF pixels", result);
  return indices;
}

}  // namespace

Result<ClippedPicture> decodeGif(std::span<const std::uint8_t> data, const PictureWindow& window) {
  Result<wic::ComPointer<IWICBitmapDecoder>> opened = wic::openDecoder(data, GUID_ContainerFormatGif);
  if (!opened) return makeError("GIF " + opened.error().what);
  IWICBitmapDecoder* decoder = opened.value().get();
  wic::ComPointer<IWICBitmapFrameDecode> frame;
  const HRESULT result = decoder->GetFrame(0, frame.put());
  if (FAILED(result)) return wic::failure("GIF frame", result);
  const auto frameRecords = recordsOf(frame.get());
  Result<Palette> palette = coloursOf(decoder, frame.get());
  if (!palette) return palette.error();
  Result<GifPlacement> placement = placementOf(decoder, frame.get(), frameRecords.get());
  if (!placement) return placement.error();
  Result<std::vector<std::uint8_t>> indices = indicesOf(frame.get(), placement.value());
  if (!indices) return indices.error();
  Result<ClippedPicture> picture = createGifScreen(placement.value(), window);
  if (!picture) return picture;
  GifScreenPainter painter(picture.value(), placement.value(), palette.value(),
                           transparentIndexOf(frameRecords.get()));
  for (std::int64_t row = 0; row < placement->height; ++row) {
    painter.paintRow(row, indices->data() + row * placement->width);
  }
  painter.finish();
  return picture;
}

}  // namespace taliro::graphics
