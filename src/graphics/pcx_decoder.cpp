/*
 * Decodes run-length PCX data (8-bit with a palette, 8-bit in three planes, or 1-bit black and
 * white) into the part of the picture a window asks for. decodePcx checks the header, loads the
 * palette where the layout has one, then takes line after line from one RleStream. The stream
 * holds the read position and the unfinished run, so lines must be consumed top to bottom and to
 * their last byte. Later arithmetic on sizes and offsets relies on the checks in readHeader and
 * validate.
 */
#include "graphics/pcx_decoder.h"

#include <algorithm>
#include <vector>

#include "graphics/palette.h"
#include "platform/byte_reader.h"

namespace taliro::graphics {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t headerSize = 128;
constexpr std::size_t trailingPaletteSize = 769;  // marker 0x0C, then 256 RGB triples
constexpr std::uint8_t trailingPaletteMarker = 0x0C;
// Both top bits set mark a run, with its length in the low six bits: 0xC5 0x07 stands for five
// bytes of 7. A lone byte of 0xC0 or above therefore has to be stored as a run.
constexpr std::uint8_t runFlag = 0xC0;

struct PcxHeader {
  std::uint8_t bitsPerPixel = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint8_t planes = 0;
  std::uint16_t bytesPerLine = 0;
};

Result<PcxHeader> readHeader(Bytes data) {
  ByteReader reader(data);
  std::uint8_t manufacturer = 0, version = 0, encoding = 0;
  std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  PcxHeader h;
  // The reads follow the order of the fields in the file. The last test demands the full 128 bytes
  // because decodePcx cuts the data at headerSize and readTrailingPalette subtracts it from the
  // size.
  if (!reader.readU8(manufacturer) || !reader.readU8(version) || !reader.readU8(encoding) ||
      !reader.readU8(h.bitsPerPixel) || !reader.readU16(xMin) || !reader.readU16(yMin) ||
      !reader.readU16(xMax) || !reader.readU16(yMax) || !reader.seek(65) || !reader.readU8(h.planes) ||
      !reader.readU16(h.bytesPerLine) || data.size() < headerSize) {
    return makeError("PCX header truncated");
  }
  if (manufacturer != 0x0A || encoding != 1) return makeError("not a run-length PCX file");
  if (xMax < xMin || yMax < yMin) return makeError("PCX has no pixels");
  // Both corners are inclusive: xMin 0 and xMax 319 give 320 columns. The largest result, 65536,
  // would not fit 16 bits.
  h.width = std::int64_t{xMax} - xMin + 1;
  h.height = std::int64_t{yMax} - yMin + 1;
  return h;
}

Result<PcxHeader> validate(PcxHeader h) {
  const bool supported =
      (h.bitsPerPixel == 8 && (h.planes == 1 || h.planes == 3)) || (h.bitsPerPixel == 1 && h.planes == 1);
  if (!supported) return makeError("unsupported PCX layout");
  if (!fitsPictureLimits(h.width, h.height)) return makeError("PCX too large");
  // A 1-bit line of 10 pixels needs (10 + 7) / 8 = 2 bytes. Longer lines are padded; shorter ones
  // would make the last skip count in readLine wrap around.
  if (h.bytesPerLine < (h.width * h.bitsPerPixel + 7) / 8) return makeError("PCX lines too short");
  return h;
}

// The run-length stream of the whole picture; a run may continue across line ends, as some writers do.
class RleStream {
 public:
  explicit RleStream(Bytes bytes) : reader_(bytes) {}

  bool fill(std::span<std::uint8_t> out) {
    for (std::uint8_t& byte : out) {
      if (pending_ == 0 && !nextRun()) return false;
      byte = value_;
      --pending_;
    }
    return true;
  }

  // Passes over count bytes a run at a time: what lies outside the window costs its runs, not its bytes.
  bool skip(std::uint64_t count) {
    while (count > 0) {
      if (pending_ == 0 && !nextRun()) return false;
      const int taken =
          static_cast<int>(std::min<std::uint64_t>(count, static_cast<std::uint64_t>(pending_)));
      pending_ -= taken;
      count -= static_cast<std::uint64_t>(taken);
    }
    return true;
  }

 private:
  // Empty runs (count 0) are skipped in a loop, never by recursion: a file of them must not exhaust
  // the stack.
  bool nextRun() {
    while (pending_ == 0) {
      std::uint8_t code = 0;
      if (!reader_.readU8(code)) return false;
      if ((code & runFlag) != runFlag) {
        value_ = code;
        pending_ = 1;
      } else {
        // The value byte is taken even when the count is 0, or the next pass would read it as a
        // code.
        pending_ = code & static_cast<std::uint8_t>(~runFlag);
        if (!reader_.readU8(value_)) return false;
      }
    }
    return true;
  }

  ByteReader reader_;
  std::uint8_t value_ = 0;
  int pending_ = 0;
};

Result<Palette> readTrailingPalette(Bytes data) {
  // Counting from after the header keeps the palette from overlapping it.
  if (data.size() - headerSize < trailingPaletteSize) return makeError("PCX palette missing");
  const Bytes tail = data.last(trailingPaletteSize);
  if (tail[0] != trailingPaletteMarker) return makeError("PCX palette missing");
  Palette palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = opaque(tail[1 + i * 3], tail[2 + i * 3], tail[3 + i * 3]);
  }
  return palette;
}

// The bytes of one plane's line that the window's columns need: [first, first + count).
struct LineBytes {
  std::size_t first = 0;
  std::size_t count = 0;
};

LineBytes bytesFor(const PcxHeader& h, const WindowPart& part) {
  if (h.bitsPerPixel == 1) {
    // Columns 10 to 19 sit in bytes 1 and 2: first is 10 / 8 = 1, the end is (20 + 7) / 8 = 3, so
    // the count is 2.
    const std::size_t first = static_cast<std::size_t>(part.x) / 8;
    return {first, (static_cast<std::size_t>(part.x) + part.width + 7) / 8 - first};
  }
  return {static_cast<std::size_t>(part.x), static_cast<std::size_t>(part.width)};
}

// One line of every plane, keeping in line (bytesPerLine per plane) only the bytes the window needs.
bool readLine(RleStream& stream, const PcxHeader& h, const LineBytes& kept, std::vector<std::uint8_t>& line) {
  for (std::size_t plane = 0; plane < h.planes; ++plane) {
    const std::span<std::uint8_t> out(line.data() + plane * h.bytesPerLine + kept.first, kept.count);
    // The three counts add up to bytesPerLine, so the stream stops exactly at the next plane's
    // line, padding included.
    if (!stream.skip(kept.first) || !stream.fill(out) ||
        !stream.skip(h.bytesPerLine - kept.first - kept.count)) {
      return false;
    }
  }
  return true;
}

// Columns count from the picture's left edge, as readLine stored them, while out starts at the
// part's first pixel. In 1-bit data the leftmost pixel is the highest bit: column 10 is bit 7 - 2
// = 5 of byte 1.
void convertLine(const PcxHeader& h, const std::vector<std::uint8_t>& line, const Palette& palette,
                 const WindowPart& part, Pixel* out) {
  for (int x = part.x; x < part.x + part.width; ++x, ++out) {
    if (h.bitsPerPixel == 1) {
      *out = (line[x / 8] >> (7 - x % 8)) & 1 ? opaque(255, 255, 255) : opaque(0, 0, 0);
    } else if (h.planes == 1) {
      *out = palette[line[x]];
    } else {
      *out = opaque(line[x], line[h.bytesPerLine + x], line[2 * h.bytesPerLine + x]);
    }
  }
}

}  // namespace

// Every line is read, inside the window or not, so that data ending early fails as a whole decode does.
Result<ClippedPicture> decodePcx(Bytes data, const PictureWindow& window) {
  Result<PcxHeader> read = readHeader(data);
  if (!read) return read.error();
  Result<PcxHeader> header = validate(read.value());
  if (!header) return header.error();
  const PcxHeader& h = header.value();
  Palette palette{};
  Bytes body = data.subspan(headerSize);
  if (h.bitsPerPixel == 8 && h.planes == 1) {
    Result<Palette> trailing = readTrailingPalette(data);
    if (!trailing) return trailing.error();
    palette = trailing.value();
    // Without this cut, pixel data that end early would run on into the palette bytes instead of
    // failing.
    body = body.first(body.size() - trailingPaletteSize);
  }
  Result<ClippedPicture> picture = ClippedPicture::createUnfilled(h.width, h.height, window);
  if (!picture) return picture;
  const WindowPart part = partInWindow(h.width, h.height, window);
  const LineBytes kept = part.empty() ? LineBytes{} : bytesFor(h, part);
  const std::uint64_t lineBytes = std::uint64_t{h.bytesPerLine} * h.planes;
  std::vector<std::uint8_t> line(part.empty() ? 0 : lineBytes);
  RleStream stream(body);
  for (std::int64_t y = 0; y < h.height; ++y) {
    if (!part.holdsRow(y)) {
      if (!stream.skip(lineBytes)) return makeError("PCX pixel data truncated");
      continue;
    }
    if (!readLine(stream, h, kept, line)) return makeError("PCX pixel data truncated");
    convertLine(h, line, palette, part, picture->part.row(static_cast<int>(y) - part.y));
  }
  return picture;
}

}  // namespace taliro::graphics
