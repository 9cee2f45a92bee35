// The one adapter to libjpeg(-turbo). libjpeg reports errors by calling error_exit, which must not
// return, so each library call runs inside a small function that sets a jump target first and keeps only
// trivially destructible locals alive across it; everything owning memory lives in the caller.
//
// Truncated data fails. libjpeg alone would warn, pretend the rest is an end marker and fill the missing
// rows with grey; a tile is painted over the previous frame, so a grey block would replace good pixels,
// while a failed tile draws nothing and leaves the previous picture, which is the lesser damage.
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_structure.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs: the warning codes.
#include <jerror.h>

namespace taliro::graphics {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
  JpegWarnings warnings = JpegWarnings::failOnMissingData;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->base.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Level -1 is a warning, higher levels are trace output. Warnings that mean data is missing end the decode;
// the others (stray bytes) end it only when the caller refuses every damaged file.
void onMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  const auto* errors = reinterpret_cast<const ErrorManager*>(info->err);
  const int code = info->err->msg_code;
  if (errors->warnings == JpegWarnings::failOnAny || code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER) {
    onError(info);
  }
}

void install(ErrorManager& errors, jpeg_error_mgr*& field) {
  field = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.emit_message = onMessage;
  errors.message[0] = '\0';
}

// Owns the decompressor; destroying it also frees everything libjpeg allocated from its pools.
class Decompressor {
 public:
  explicit Decompressor(JpegWarnings warnings) {
    install(errors, info.err);
    errors.warnings = warnings;
  }
  ~Decompressor() {
    if (created) jpeg_destroy_decompress(&info);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct info{};
  ErrorManager errors{};
  bool created = false;
};

bool readHeader(Decompressor& d, const std::uint8_t* bytes, std::size_t size) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  d.created = true;
  jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&d.info, TRUE);
  // Grey and colour come out directly as 0xAARRGGBB words; CMYK is converted by hand below.
  const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  return true;
}

bool start(Decompressor& d) {
  if (setjmp(d.errors.jump)) return false;
  return jpeg_start_decompress(&d.info) != 0;
}

// The columns libjpeg decodes, from the first on.
struct DecodedColumns {
  JDIMENSION first = 0;
  JDIMENSION width = 0;
};

// The window's part with a margin of one iMCU each side, so that the upsampling of colour at the crop's
// edges (which treats them as picture edges) changes no pixel of the part; libjpeg moves the left edge
// down to an iMCU boundary.
bool cropColumns(Decompressor& d, const WindowPart& part, DecodedColumns& columns) {
  if (setjmp(d.errors.jump)) return false;
  const auto margin = static_cast<JDIMENSION>(d.info.max_h_samp_factor * DCTSIZE);
  const JDIMENSION width = d.info.output_width;
  const auto left = static_cast<JDIMENSION>(part.x), right = static_cast<JDIMENSION>(part.x + part.width);
  columns.first = left > margin ? left - margin : 0;
  columns.width = std::min(width, std::max(right, left + 1) + margin) - columns.first;
  jpeg_crop_scanline(&d.info, &columns.first, &columns.width);
  return true;
}

// Adobe writes CMYK inverted, which is what nearly every CMYK JPEG in the wild carries.
void convertCmykRow(const JSAMPLE* in, Pixel* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x) {
    const unsigned k = in[x * 4 + 3];
    out[x] = opaque(static_cast<std::uint8_t>(in[x * 4] * k / 255),
                    static_cast<std::uint8_t>(in[x * 4 + 1] * k / 255),
                    static_cast<std::uint8_t>(in[x * 4 + 2] * k / 255));
  }
}

// Every row is passed through, read or skipped (libjpeg reads the data of skipped rows all the same, and
// keeps the rows after a skip as a whole decode gives them), and the data are read to their end: data
// missing anywhere fail, whatever the window.
bool readRows(Decompressor& d, const DecodedColumns& columns, ClippedPicture& target) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_decompress_struct& info = d.info;
  const bool cmyk = info.out_color_space == JCS_CMYK;
  const int partWidth = target.part.width(), partHeight = target.part.height();
  const JDIMENSION partColumn = static_cast<JDIMENSION>(target.x) - columns.first;
  // Rows of the part go straight into it when it is as wide as the columns decoded; any other row
  // through a row of libjpeg's own, freed with the decompressor.
  const bool direct = !cmyk && partColumn == 0 && columns.width == static_cast<JDIMENSION>(partWidth);
  JSAMPROW scratch =
      (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, columns.width * 4, 1)[0];
  const JDIMENSION partTop = static_cast<JDIMENSION>(target.y);
  const JDIMENSION partEnd = partTop + static_cast<JDIMENSION>(partHeight);
  if (partHeight > 0) jpeg_skip_scanlines(&info, partTop);
  while (info.output_scanline < info.output_height) {
    const JDIMENSION y = info.output_scanline;
    if (y >= partEnd && y + 1 < info.output_height) {
      // Skipping to the very end would stop reading the data: the last row is read.
      jpeg_skip_scanlines(&info, info.output_height - 1 - y);
      continue;
    }
    const bool kept = y >= partTop && y < partEnd;
    Pixel* out = kept ? target.part.row(static_cast<int>(y - partTop)) : nullptr;
    JSAMPROW row = direct && kept ? reinterpret_cast<JSAMPROW>(out) : scratch;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) return false;
    if (!kept || row != scratch) continue;
    if (cmyk) {
      convertCmykRow(scratch + partColumn * 4, out, static_cast<JDIMENSION>(partWidth));
    } else {
      std::memcpy(out, scratch + partColumn * 4, static_cast<std::size_t>(partWidth) * sizeof(Pixel));
    }
  }
  jpeg_finish_decompress(&info);
  return true;
}

constexpr const char* tooLarge = "JPEG too large";

Error failure(const ErrorManager& errors, const char* step) {
  return makeError(std::string("JPEG ") + step + ": " + errors.message);
}

// Owns the compressor and the memory buffer libjpeg writes into.
class Compressor {
 public:
  Compressor() { install(errors, info.err); }
  ~Compressor() {
    if (created) jpeg_destroy_compress(&info);
    std::free(buffer);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  jpeg_compress_struct info{};
  ErrorManager errors{};
  bool created = false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
};

void setUp(jpeg_compress_struct& info, const PixelRows& rows, const JpegSettings& settings) {
  info.image_width = static_cast<JDIMENSION>(rows.width);
  info.image_height = static_cast<JDIMENSION>(rows.height);
  const bool rgb = rows.layout == PixelLayout::rgb24;
  info.input_components = rgb ? 3 : 4;
  info.in_color_space = rgb ? JCS_RGB : JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, settings.quality, TRUE);
  // Component 0 is luma; its factors against the chroma components' 1x1 give the chroma sampling.
  const int lumaFactor = settings.sampling == ChromaSampling::everyPixel ? 1 : 2;
  info.comp_info[0].h_samp_factor = lumaFactor;
  info.comp_info[0].v_samp_factor = lumaFactor;
  info.optimize_coding = settings.optimizedHuffman ? TRUE : FALSE;
}

bool compress(Compressor& c, const PixelRows& rows, const JpegSettings& settings) {
  if (setjmp(c.errors.jump)) return false;
  jpeg_create_compress(&c.info);
  c.created = true;
  jpeg_mem_dest(&c.info, &c.buffer, &c.size);
  setUp(c.info, rows, settings);
  jpeg_start_compress(&c.info, TRUE);
  while (c.info.next_scanline < c.info.image_height) {
    const std::uint8_t* start = rows.firstRow + std::size_t{c.info.next_scanline} * rows.strideBytes;
    JSAMPROW row = const_cast<JSAMPROW>(start);  // libjpeg only reads input rows
    jpeg_write_scanlines(&c.info, &row, 1);
  }
  jpeg_finish_compress(&c.info);
  return true;
}

}  // namespace

namespace {

std::optional<Error> decodeInto(std::span<const std::uint8_t> data, JpegWarnings warnings,
                                const PictureWindow& window, ClippedPicture& target) {
  Decompressor d(warnings);
  if (!readHeader(d, data.data(), data.size())) return failure(d.errors, "header");
  const std::int64_t width = d.info.image_width, height = d.info.image_height;
  // Checked before libjpeg sets up its buffers for the whole picture.
  if (!fitsPictureLimits(width, height)) return makeError(tooLarge);
  if (!start(d)) return failure(d.errors, "start");
  if (std::int64_t{d.info.output_width} != width || std::int64_t{d.info.output_height} != height) {
    return makeError("JPEG output size differs from its header");
  }
  const WindowPart part = partInWindow(width, height, window);
  if (auto error = target.part.reshapeUnfilled(part.width, part.height)) return error;
  target.x = part.x;
  target.y = part.y;
  target.shape = {static_cast<int>(width), static_cast<int>(height), true};
  DecodedColumns columns;
  if (!cropColumns(d, part, columns)) return failure(d.errors, "crop");
  if (!readRows(d, columns, target)) return failure(d.errors, "data");
  return std::nullopt;
}

}  // namespace

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data) {
  return decodeJpeg(data, JpegWarnings::failOnMissingData);
}

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data, JpegWarnings warnings) {
  ClippedPicture picture;
  if (auto error = decodeInto(data, warnings, PictureWindow::whole(), picture)) return *error;
  return std::move(picture.part);
}

Result<ClippedPicture> decodeJpeg(std::span<const std::uint8_t> data, const PictureWindow& window) {
  ClippedPicture picture;
  if (auto error = decodeInto(data, JpegWarnings::failOnMissingData, window, picture)) return *error;
  return picture;
}

std::optional<Error> decodeJpegInto(std::span<const std::uint8_t> data, const PictureWindow& window,
                                    ClippedPicture& reused) {
  return decodeInto(data, JpegWarnings::failOnMissingData, window, reused);
}

Result<PictureShape> probeJpeg(std::span<const std::uint8_t> data) {
  std::int64_t width = 0, height = 0;
  if (const std::optional<JpegFrameSize> size = frameSizeOfPlainJpeg(data)) {
    width = size->width, height = size->height;
  } else {
    // Laid out in some other way: as libjpeg itself reads the header.
    Decompressor d(JpegWarnings::failOnMissingData);
    if (!readHeader(d, data.data(), data.size())) return failure(d.errors, "header");
    width = d.info.image_width, height = d.info.image_height;
  }
  if (width == 0 || height == 0) return makeError("JPEG has no pixels");
  if (!fitsPictureLimits(width, height)) return makeError(tooLarge);
  return PictureShape{static_cast<int>(width), static_cast<int>(height), true};
}

Result<std::string> encodeJpeg(const PixelRows& rows, const JpegSettings& settings) {
  if (rows.firstRow == nullptr || rows.width <= 0 || rows.height <= 0) return makeError("nothing to encode");
  if (settings.quality < minJpegQuality || settings.quality > maxJpegQuality)
    return makeError("JPEG quality runs from 1 to 100");
  Compressor c;
  if (!compress(c, rows, settings)) return failure(c.errors, "encoding");
  return std::string(reinterpret_cast<const char*>(c.buffer), c.size);
}

}  // namespace taliro::graphics
