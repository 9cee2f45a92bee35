/*
 * Matches the leading bytes of picture data against a table of formats and hands the data to the
 * decoder of the row that matches. findRow is the shared way in: sniffPictureFormat reports the
 * row's format, decodePicture calls its decoder, and probePicture, except for JPEG, calls it with
 * an empty window to get the shape. A new format needs a sniff test, a decoder with the common
 * signature and a row in the table.
 */
#include "graphics/picture_format.h"

#include <array>

#include "graphics/bmp_decoder.h"
#include "graphics/gif_decoder.h"
#include "graphics/ico_decoder.h"
#include "graphics/jpeg_codec.h"
#include "graphics/pcx_decoder.h"

namespace taliro::graphics {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Every test looks at the first six bytes only; shorter data never reaches them.
constexpr std::size_t sniffLength = 6;

bool sniffBmp(Bytes d) {
  return d[0] == 0x42 && d[1] == 0x4D;
}
bool sniffJpeg(Bytes d) {
  return d[0] == 0xFF && d[1] == 0xD8;
}
// The count is little-endian: bytes 02 00 give 2, and 00 01 give 256. Icon or cursor data with a
// count of 0 are not recognised.
bool hasImageCount(Bytes d) {
  return (d[4] | (d[5] << 8)) >= 1;
}
bool sniffIco(Bytes d) {
  return d[0] == 0 && d[1] == 0 && d[2] == 1 && d[3] == 0 && hasImageCount(d);
}
bool sniffCur(Bytes d) {
  return d[0] == 0 && d[1] == 0 && d[2] == 2 && d[3] == 0 && hasImageCount(d);
}
bool sniffGif(Bytes d) {
  return d[0] == 0x47 && d[1] == 0x49 && d[2] == 0x46 && d[3] == 0x38 && (d[4] == 0x37 || d[4] == 0x39) &&
         d[5] == 0x61;
}
bool sniffPcx8(Bytes d) {
  return d[0] == 0x0A && d[1] <= 5 && d[2] == 1 && d[3] == 8;
}
// decodePcx does not look at the version byte, so the limits on it are set here: 1-bit data need
// version 3, while sniffPcx8 takes 0 to 5.
bool sniffPcx1(Bytes d) {
  return d[0] == 0x0A && d[1] == 3 && d[2] == 1 && d[3] == 1;
}

struct FormatRow {
  PictureFormat format;
  bool (*sniff)(Bytes);
  Result<ClippedPicture> (*decode)(Bytes, const PictureWindow&);
};

// Tested in this order; the first match wins.
constexpr std::array<FormatRow, 7> formatTable{{
    {.format = PictureFormat::bmp, .sniff = sniffBmp, .decode = decodeBmp},
    {.format = PictureFormat::jpeg, .sniff = sniffJpeg, .decode = decodeJpeg},
    {.format = PictureFormat::ico, .sniff = sniffIco, .decode = decodeIco},
    {.format = PictureFormat::cur, .sniff = sniffCur, .decode = decodeIco},
    {.format = PictureFormat::gif, .sniff = sniffGif, .decode = decodeGif},
    {.format = PictureFormat::pcx8, .sniff = sniffPcx8, .decode = decodePcx},
    {.format = PictureFormat::pcx1, .sniff = sniffPcx1, .decode = decodePcx},
}};

// The length test must come first, as the sniff functions index up to d[5] unchecked. The returned
// pointer stays valid because formatTable has static storage.
const FormatRow* findRow(Bytes data) {
  if (data.size() < sniffLength) return nullptr;
  for (const FormatRow& row : formatTable) {
    if (row.sniff(data)) return &row;
  }
  return nullptr;
}

}  // namespace

PictureFormat sniffPictureFormat(Bytes data) {
  const FormatRow* row = findRow(data);
  return row ? row->format : PictureFormat::none;
}

Result<Picture> decodePicture(Bytes data) {
  Result<ClippedPicture> decoded = decodePicture(data, PictureWindow::whole());
  if (!decoded) return decoded.error();
  return std::move(decoded).value().whole();
}

Result<ClippedPicture> decodePicture(Bytes data, const PictureWindow& window) {
  const FormatRow* row = findRow(data);
  if (!row) return makeError("not a picture of a known format");
  return row->decode(data, window);
}

Result<PictureShape> probePicture(Bytes data) {
  const FormatRow* row = findRow(data);
  if (!row) return makeError("not a picture of a known format");
  if (row->format == PictureFormat::jpeg) return probeJpeg(data);
  Result<ClippedPicture> decoded = row->decode(data, PictureWindow::none());
  if (!decoded) return decoded.error();
  return decoded->shape;
}

}  // namespace taliro::graphics
