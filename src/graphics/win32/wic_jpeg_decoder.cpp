// JPEG through the Windows Imaging Component, with the acceptance rules of the Linux decoder: data that
// end early draw nothing, and a caller that refuses every damaged file also refuses stray bytes between
// markers. The Windows build decodes only; encoding is for the tools, which are Linux programs.
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_structure.h"
#include "graphics/win32/wic.h"

namespace taliro::graphics {
namespace {

Result<wic::ComPointer<IWICBitmapFrameDecode>> openFrame(std::span<const std::uint8_t> data) {
  Result<wic::ComPointer<IWICBitmapDecoder>> decoder = wic::openDecoder(data, GUID_ContainerFormatJpeg);
  if (!decoder) return makeError("JPEG " + decoder.error().what);
  wic::ComPointer<IWICBitmapFrameDecode> frame;
  const HRESULT result = decoder.value()->GetFrame(0, frame.put());
  if (FAILED(result)) return wic::failure("JPEG frame", result);
  return frame;
}

Result<PictureShape> shapeOf(IWICBitmapFrameDecode* frame) {
  UINT width = 0, height = 0;
  const HRESULT result = frame->GetSize(&width, &height);
  if (FAILED(result)) return wic::failure("JPEG size", result);
  if (!fitsPictureLimits(width, height)) return makeError("JPEG too large");
  return PictureShape{static_cast<int>(width), static_cast<int>(height), true};
}

Result<Picture> decodeFrame(IWICBitmapFrameDecode* frame) {
  const Result<PictureShape> shape = shapeOf(frame);
  if (!shape) return shape.error();
  const auto width = static_cast<UINT>(shape->width), height = static_cast<UINT>(shape->height);
  wic::ComPointer<IWICBitmapSource> converted;
  HRESULT result = WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame, converted.put());
  if (FAILED(result)) return wic::failure("JPEG colour conversion", result);
  Result<Picture> picture = Picture::createUnfilled(width, height);
  if (!picture) return picture;
  const UINT stride = width * sizeof(Pixel);
  result = converted->CopyPixels(nullptr, stride, stride * height,
                                 reinterpret_cast<BYTE*>(picture->pixels().data()));
  if (FAILED(result)) return wic::failure("JPEG data", result);
  for (Pixel& pixel : picture->pixels()) pixel |= 0xFF000000u;  // JPEG has no transparency
  return picture;
}

}  // namespace

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data) {
  return decodeJpeg(data, JpegWarnings::failOnMissingData);
}

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data, JpegWarnings warnings) {
  const JpegStructure structure = inspectJpegStructure(data);
  if (!structure.complete) return makeError("JPEG data: premature end of data");
  if (warnings == JpegWarnings::failOnAny && structure.strayBytes)
    return makeError("JPEG data: stray bytes between markers");
  Result<wic::ComPointer<IWICBitmapFrameDecode>> frame = openFrame(data);
  if (!frame) return frame.error();
  return decodeFrame(frame.value().get());
}

// From the headers alone, as the component reads nothing before it decodes.
Result<PictureShape> probeJpeg(std::span<const std::uint8_t> data) {
  const JpegStructure structure = inspectJpegStructure(data);
  if (!structure.headerComplete) return makeError("JPEG header: incomplete");
  if (!fitsPictureLimits(structure.width, structure.height)) return makeError("JPEG too large");
  return PictureShape{structure.width, structure.height, true};
}

// The imaging component decodes the whole picture; the window's part is cut from it.
Result<ClippedPicture> decodeJpeg(std::span<const std::uint8_t> data, const PictureWindow& window) {
  Result<Picture> decoded = decodeJpeg(data);
  if (!decoded) return decoded.error();
  return ClippedPicture::cut(std::move(decoded).value(), window);
}

// The imaging component makes a picture of its own; it takes the reused one's place.
std::optional<Error> decodeJpegInto(std::span<const std::uint8_t> data, const PictureWindow& window,
                                    ClippedPicture& reused) {
  Result<ClippedPicture> decoded = decodeJpeg(data, window);
  if (!decoded) return decoded.error();
  reused = std::move(decoded).value();
  return std::nullopt;
}

}  // namespace taliro::graphics
