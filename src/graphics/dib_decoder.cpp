/*
 * Decodes a device-independent bitmap, from a BMP file or an icon, into the part of the picture a
 * window asks for. decodeDib leads one ByteReader through header, colour table and pixels, and
 * each step relies on where the one before left it. validate makes the raw header a DibInfo that
 * later steps use without checking again. Run-length data go to decodeRle; other rows are decoded
 * straight from the input bytes, and an icon then takes its transparency from its alpha or its AND
 * mask.
 */
#include "graphics/dib_decoder.h"

#include <array>
#include <bit>
#include <vector>

#include "graphics/dib_rle.h"
#include "platform/byte_reader.h"

namespace taliro::graphics {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t compressionNone = 0;
constexpr std::uint32_t compressionRle8 = 1;
constexpr std::uint32_t compressionRle4 = 2;
constexpr std::uint32_t compressionBitfields = 3;
constexpr std::uint32_t compressionAlphaBitfields = 6;
constexpr Pixel paletteFill = 0xFF000000u;  // indices past the colour table read as black

// The header in one form for every header size. Width and height are 64-bit so that negating the
// stored height and the size arithmetic do not overflow. Until validate has run, the size may be
// zero or negative and the masks may be unset.
struct DibInfo {
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // rows of colour data, always positive
  bool topDown = false;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = compressionNone;
  std::uint32_t coloursUsed = 0;
  std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
};

// One channel of a bit-field pixel, widened or narrowed to eight bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    // An absent channel keeps zero bits; shifting by the 32 that countr_zero gives for zero would
    // be undefined.
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    // Counts from the lowest to the highest set bit: 0x03E0 gives shift 5 and 5 bits.
    bits = 32 - std::countl_zero(mask >> shift);
  }
  std::uint8_t extract(std::uint32_t value, std::uint8_t absent) const {
    // The caller chooses what a missing channel means: 0xFF for alpha, so the pixel is opaque, and
    // 0 for a colour.
    if (bits == 0) return absent;
    const std::uint32_t raw = (value & mask) >> shift;
    // Wide channels keep their top eight bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
    if (bits >= 8) return static_cast<std::uint8_t>(raw >> (bits - 8));
    // Narrow channels are scaled so that their largest value reaches 255: with 5 bits, 31 gives
    // 255 and 16 gives 4080 / 31 = 131.
    return static_cast<std::uint8_t>(raw * 255u / ((1u << bits) - 1u));
  }
};

// The 12-byte header has unsigned 16-bit sizes and no compression field, so these bitmaps are
// always bottom-up and uncompressed, with a full colour table.
Result<DibInfo> readCoreHeader(ByteReader& reader) {
  std::uint16_t width = 0, height = 0, planes = 0;
  DibInfo info;
  if (!reader.readU16(width) || !reader.readU16(height) || !reader.readU16(planes) ||
      !reader.readU16(info.bitCount)) {
    return makeError("bitmap header truncated");
  }
  info.headerSize = coreHeaderSize;
  info.width = width;
  info.height = height;
  return info;
}

bool readMasks(ByteReader& reader, DibInfo& info, int count) {
  for (int i = 0; i < count; ++i) {
    if (!reader.readU32(info.masks[i])) return false;
  }
  return true;
}

Result<DibInfo> readInfoHeader(ByteReader& reader, std::uint32_t headerSize) {
  DibInfo info;
  info.headerSize = headerSize;
  std::int32_t width = 0, height = 0;
  std::uint16_t planes = 0;
  std::uint32_t imageSize = 0, xResolution = 0, yResolution = 0, important = 0;
  if (!reader.readI32(width) || !reader.readI32(height) || !reader.readU16(planes) ||
      !reader.readU16(info.bitCount) || !reader.readU32(info.compression) || !reader.readU32(imageSize) ||
      !reader.readU32(xResolution) || !reader.readU32(yResolution) || !reader.readU32(info.coloursUsed) ||
      !reader.readU32(important)) {
    return makeError("bitmap header truncated");
  }
  info.width = width;
  info.topDown = height < 0;
  // Widened before the sign changes, since the lowest 32-bit value has no positive counterpart. A
  // stored -2 means two rows, top row first.
  info.height = height < 0 ? -std::int64_t{height} : std::int64_t{height};
  // Newer headers carry the masks themselves; the 40-byte one puts them behind it.
  const bool bitfields =
      info.compression == compressionBitfields || info.compression == compressionAlphaBitfields;
  if (headerSize > infoHeaderSize) {
    // The masks directly follow the 40 bytes read so far: three of them fill a header up to 52
    // bytes, the fourth up to 56.
    const int inHeader = headerSize >= 56 ? 4 : (headerSize >= 52 ? 3 : 0);
    if (!readMasks(reader, info, inHeader)) return makeError("bitmap masks truncated");
  }
  // Skips whatever else a longer header holds, so that the colour table is read from right behind
  // it.
  if (!reader.seek(headerSize)) return makeError("bitmap header truncated");
  // Masks behind a 40-byte header are not part of its size. Reading them here also moves the
  // reader on to what follows them.
  if (headerSize == infoHeaderSize && bitfields) {
    if (!readMasks(reader, info, info.compression == compressionAlphaBitfields ? 4 : 3)) {
      return makeError("bitmap masks truncated");
    }
  }
  return info;
}

// The size field comes first and selects the layout. It counts itself, so the readers below start
// at byte 4 of the header.
Result<DibInfo> readHeader(ByteReader& reader) {
  std::uint32_t headerSize = 0;
  if (!reader.readU32(headerSize)) return makeError("bitmap header truncated");
  if (headerSize == coreHeaderSize) return readCoreHeader(reader);
  if (headerSize < infoHeaderSize) return makeError("unknown bitmap header size");
  return readInfoHeader(reader, headerSize);
}

// Run-length data are accepted only bottom-up, as decodeRle is not told a direction, and only at
// the depth their name gives. Bit fields need 16 or 32 bits because decodeMaskedRow reads pixels
// of two or four bytes.
bool validCompression(const DibInfo& info, DibUse use) {
  switch (info.compression) {
    case compressionNone:
      return true;
    case compressionRle8:
      return use == DibUse::bitmapFile && info.bitCount == 8 && !info.topDown;
    case compressionRle4:
      return use == DibUse::bitmapFile && info.bitCount == 4 && !info.topDown;
    case compressionBitfields:
    case compressionAlphaBitfields:
      return info.bitCount == 16 || info.bitCount == 32;
    default:
      return false;
  }
}

Result<DibInfo> validate(DibInfo info, DibUse use) {
  // An icon of 32 rows stores 64. This must come before the size checks and before any row is
  // located, since all of them use the picture's own height.
  if (use == DibUse::iconImage) info.height /= 2;  // the stored height covers the AND mask too
  if (info.width <= 0 || info.height <= 0) return makeError("bitmap has no pixels");
  if (!fitsPictureLimits(info.width, info.height)) return makeError("bitmap too large");
  switch (info.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return makeError("unsupported bits per pixel");
  }
  if (!validCompression(info, use)) return makeError("unsupported bitmap compression");
  // Replaces any masks a longer header brought along, as they count only with bit-field
  // compression.
  if (info.compression == compressionNone) {
    // Defaults of the uncompressed high-colour forms: 5-5-5 and 8-8-8 with the fourth byte as alpha.
    if (info.bitCount == 16) info.masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (info.bitCount == 32) info.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
  }
  // With no alpha mask, Channel reports 0xFF for every pixel, so a bitmap file's fourth byte never
  // makes it transparent.
  if (use == DibUse::bitmapFile) info.masks[3] = 0;
  return info;
}

// Entries are stored blue, green, red, with a fourth unused byte except behind the 12-byte header.
// Depths above 8 bits have no indices to look up and read nothing here.
Result<Palette> readPalette(ByteReader& reader, const DibInfo& info) {
  Palette palette;
  palette.fill(paletteFill);
  if (info.bitCount > 8) return palette;
  const std::uint64_t capacity = std::uint64_t{1} << info.bitCount;
  const std::uint64_t stored = info.coloursUsed == 0 ? capacity : info.coloursUsed;
  const std::uint64_t entrySize = info.headerSize == coreHeaderSize ? 3 : 4;
  // Entries beyond what the depth can address are read but not kept, because the pixels may follow
  // directly: at 4 bits with 20 colours stored, 80 bytes are consumed and 16 entries used. A count
  // larger than the data ends in the error below.
  for (std::uint64_t i = 0; i < stored; ++i) {
    std::span<const std::uint8_t> entry;
    if (!reader.take(entrySize, entry)) return makeError("colour table truncated");
    if (i < capacity) palette[i] = opaque(entry[2], entry[1], entry[0]);
  }
  return palette;
}

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes.
std::uint64_t rowStride(const DibInfo& info) {
  return (static_cast<std::uint64_t>(info.width) * info.bitCount + 31) / 32 * 4;
}

// Row decoders: the pixels of columns [first, first + count) of one stored row, into out.
void decodeIndexedRow(Bytes row, const Palette& palette, int bits, int first, int count, Pixel* out) {
  const int perByte = 8 / bits;
  const unsigned valueMask = (1u << bits) - 1u;
  for (int x = first; x < first + count; ++x) {
    // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 gives shift 4 and x = 3 gives
    // shift 0, both in byte 1.
    const int shift = 8 - bits * (x % perByte + 1);
    *out++ = palette[(row[x / perByte] >> shift) & valueMask];
  }
}

void decodeMaskedRow(Bytes row, const DibInfo& info, int first, int count, Pixel* out) {
  const Channel red(info.masks[0]), green(info.masks[1]), blue(info.masks[2]), alpha(info.masks[3]);
  const int bytes = info.bitCount / 8;
  for (int x = first; x < first + count; ++x) {
    // Pixel values are little-endian; the two upper bytes exist only at 32 bits.
    std::uint32_t value = row[x * bytes] | (row[x * bytes + 1] << 8);
    if (bytes == 4) value |= (std::uint32_t{row[x * 4 + 2]} << 16) | (std::uint32_t{row[x * 4 + 3]} << 24);
    *out++ = (Pixel{alpha.extract(value, 0xFF)} << 24) | (Pixel{red.extract(value, 0)} << 16) |
             (Pixel{green.extract(value, 0)} << 8) | blue.extract(value, 0);
  }
}

void decodeRgbRow(Bytes row, int first, int count, Pixel* out) {
  for (int x = first; x < first + count; ++x) *out++ = opaque(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
}

void decodeRow(Bytes row, const DibInfo& info, const Palette& palette, int first, int count, Pixel* out) {
  if (info.bitCount <= 8) {
    decodeIndexedRow(row, palette, info.bitCount, first, count, out);
  } else if (info.bitCount == 24) {
    decodeRgbRow(row, first, count, out);
  } else {
    decodeMaskedRow(row, info, first, count, out);
  }
}

// Works in both directions, from stored line to picture row and back: in a bottom-up bitmap of 10
// rows, 0 and 9 stand for each other.
std::int64_t pictureRow(const DibInfo& info, std::int64_t line) {
  return info.topDown ? line : info.height - 1 - line;
}

// The stored rows of an uncompressed bitmap, each stride bytes apart; the last may go without its padding.
struct StoredRows {
  Bytes bytes;
  std::uint64_t stride = 0;

  Bytes line(std::int64_t i) const {
    const std::uint64_t at = stride * static_cast<std::uint64_t>(i);
    // Only the last row can come out shorter than the stride, and then just by padding, as
    // storedRows has checked the rest. The row decoders do not look at the padding.
    return bytes.subspan(at, std::min<std::uint64_t>(stride, bytes.size() - at));
  }
  // Where what follows the rows (an icon's mask) begins.
  std::uint64_t end(std::int64_t height) const {
    // Capped because a last row without its padding ends before the full stride would.
    return std::min<std::uint64_t>(stride * static_cast<std::uint64_t>(height), bytes.size());
  }
};

// Takes everything left in the reader, not just the rows, so that an icon's mask can be found
// behind them. Five pixels at 24 bits have a stride of 16 but need only 15 bytes in the last row,
// so two rows need 31.
Result<StoredRows> storedRows(ByteReader& reader, const DibInfo& info) {
  const std::uint64_t stride = rowStride(info);
  const std::uint64_t lastRow = (static_cast<std::uint64_t>(info.width) * info.bitCount + 7) / 8;
  // Anything shorter than every row, the last without its padding, is truncated.
  if (reader.remaining() < stride * (info.height - 1) + lastRow) return makeError("bitmap pixels truncated");
  Bytes bytes;
  reader.take(reader.remaining(), bytes);
  return StoredRows{bytes, stride};
}

void decodeWindow(const StoredRows& rows, const DibInfo& info, const Palette& palette, ClippedPicture& out) {
  const Picture& part = out.part;
  for (int y = 0; y < part.height(); ++y) {
    // out.x and out.y say where the part lies in the whole picture, so the window's rows are
    // turned into stored lines only after adding them.
    const std::int64_t line = pictureRow(info, out.y + y);
    decodeRow(rows.line(line), info, palette, out.x, part.width(), out.part.row(y));
  }
}

// An icon's AND mask: one bit per pixel, set where the picture is transparent.
struct AndMask {
  Bytes bytes;
  std::uint64_t stride = 0;

  bool set(const DibInfo& info, std::int64_t row, int x) const {
    // The mask runs in the same direction as the colour rows, so it goes through pictureRow as
    // well.
    const Bytes line = bytes.subspan(stride * static_cast<std::uint64_t>(pictureRow(info, row)), stride);
    // The highest bit is the leftmost pixel: x = 10 is bit 5 of byte 1.
    return ((line[x / 8] >> (7 - x % 8)) & 1) != 0;
  }
};

std::optional<AndMask> andMask(Bytes afterRows, const DibInfo& info) {
  const std::uint64_t stride = (static_cast<std::uint64_t>(info.width) + 31) / 32 * 4;
  // Every mask row must be there with its full stride, since set takes whole strides. The stride
  // is at least 4 because validate refuses a width of zero.
  if (afterRows.size() / stride < static_cast<std::uint64_t>(info.height)) return std::nullopt;
  return AndMask{afterRows, stride};
}

// What an icon's pixels say over the whole picture, window or not: whether any carries alpha, and whether
// any is less than opaque.
struct IconAlpha {
  bool anyAlpha = false;
  bool anyTransparent = false;
};

IconAlpha iconAlpha(const StoredRows& rows, const DibInfo& info, const Palette& palette) {
  IconAlpha seen;
  // One row buffer serves all lines, so scanning the whole picture does not need memory for all of
  // it.
  std::vector<Pixel> row(static_cast<std::size_t>(info.width));
  const int width = static_cast<int>(info.width);
  for (std::int64_t line = 0; line < info.height; ++line) {
    decodeRow(rows.line(line), info, palette, 0, width, row.data());
    for (Pixel p : row) {
      seen.anyAlpha = seen.anyAlpha || alphaOf(p) != 0;
      seen.anyTransparent = seen.anyTransparent || alphaOf(p) != 0xFF;
    }
  }
  return seen;
}

bool anyMaskBit(const AndMask& mask, const DibInfo& info) {
  for (std::int64_t row = 0; row < info.height; ++row) {
    for (int x = 0; x < info.width; ++x) {
      if (mask.set(info, row, x)) return true;
    }
  }
  return false;
}

// 32-bit icons carry alpha; older ones leave it zero and rely on the mask like the others.
std::optional<Error> finishIcon(const StoredRows& rows, const DibInfo& info, const Palette& palette,
                                ClippedPicture& picture) {
  const IconAlpha alpha = iconAlpha(rows, info, palette);
  // As soon as one pixel has alpha, the alpha channel alone decides and the mask is not read, so
  // it may even be missing.
  if (info.bitCount == 32 && alpha.anyAlpha) {
    picture.setOpaque(!alpha.anyTransparent);
    return std::nullopt;
  }
  const std::optional<AndMask> mask = andMask(rows.bytes.subspan(rows.end(info.height)), info);
  if (!mask) return makeError("icon mask truncated");
  Picture& part = picture.part;
  for (int y = 0; y < part.height(); ++y) {
    Pixel* out = part.row(y);
    for (int x = 0; x < part.width(); ++x) {
      // Here every alpha was zero, which would hide the whole icon; all pixels are made opaque
      // before the mask takes some out.
      if (info.bitCount == 32) out[x] |= 0xFF000000u;
      if (mask->set(info, picture.y + y, picture.x + x)) out[x] = 0;
    }
  }
  // Bit-field pixels of 16 bits can carry alpha of their own, which the loop above leaves in
  // place. At 32 bits it has just been overwritten, so only the mask counts.
  const bool alphaLeft = info.bitCount != 32 && alpha.anyTransparent;
  picture.setOpaque(!alphaLeft && !anyMaskBit(*mask, info));
  return std::nullopt;
}

Result<ClippedPicture> decodeUncompressed(ByteReader& reader, const DibInfo& info, const Palette& palette,
                                          const PictureWindow& window, DibUse use) {
  Result<StoredRows> rows = storedRows(reader, info);
  // The rows are checked before the picture is created, so truncated data fail before any memory
  // is asked for.
  if (!rows) return rows.error();
  Result<ClippedPicture> picture = ClippedPicture::createUnfilled(info.width, info.height, window);
  if (!picture) return picture;
  // Fills every pixel of the part, which createUnfilled leaves unset; finishIcon then changes
  // these pixels in place and must come after.
  decodeWindow(*rows, info, palette, *picture);
  if (use == DibUse::iconImage) {
    if (std::optional<Error> error = finishIcon(*rows, info, palette, *picture)) return *error;
  }
  return picture;
}

}  // namespace

// pixelOffset counts from the first byte of dib. Without it, the pixels are taken from where the
// colour table ends.
Result<ClippedPicture> decodeDib(Bytes dib, std::optional<std::uint64_t> pixelOffset, DibUse use,
                                 const PictureWindow& window) {
  ByteReader reader(dib);
  Result<DibInfo> header = readHeader(reader);
  if (!header) return header.error();
  Result<DibInfo> info = validate(header.value(), use);
  if (!info) return info.error();
  Result<Palette> palette = readPalette(reader, info.value());
  if (!palette) return palette.error();
  // Comes after the colour table, which is read from its place behind the header whatever the
  // offset says.
  if (pixelOffset && !reader.seek(*pixelOffset)) return makeError("bitmap pixels out of range");
  const bool rle = info->compression == compressionRle8 || info->compression == compressionRle4;
  if (rle) return decodeRle(reader, info->width, info->height, info->bitCount, palette.value(), window);
  return decodeUncompressed(reader, info.value(), palette.value(), window, use);
}

}  // namespace taliro::graphics
