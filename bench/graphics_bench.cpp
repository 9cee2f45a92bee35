// Tile decoding against frame composition, and the screenshot encoder against a plain copy.
// Ratios to report: Compose100Tiles / Decode100Tiles (frame composition budget 1.15),
// EncodeBmp24 / MemcpyFrame, and HostileFrame / Compose100Tiles: a frame of tiles that claim pictures far
// larger than the frame costs about what an honest frame does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "graphics/bmp_encoder.h"
#include "graphics/drawing.h"
#include "graphics/parallel_decoder.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

// Measures JPEG tile decoding, tile drawing and BMP encoding on a 1920 x 1080 frame cut into a 10
// by 10 grid of 192 x 108 tiles. The tile benchmarks share one set of JPEG tiles, encoded in
// memory on first use and then only read. Decoding, drawing, and both together are timed
// separately, so the cost of composing can be split into its shares. The encoder's time is set
// against a memcpy of a file of equal size.
constexpr int frameWidth = 1920, frameHeight = 1080;
constexpr int tileWidth = frameWidth / 10, tileHeight = frameHeight / 10;
constexpr int tilesPerFrame = 100;

// A screen-like tile: a gradient with some noise, at the quality a recorder would use.
std::string encodeTile(unsigned seed) {
  // Seeding with the tile's number makes the noise, and so the compressed bytes, the same in every
  // run.
  std::mt19937 random(seed);
  std::vector<JSAMPLE> rgb(std::size_t{tileWidth} * tileHeight * 3);
  for (int y = 0; y < tileHeight; ++y) {
    for (int x = 0; x < tileWidth; ++x) {
      JSAMPLE* p = &rgb[(static_cast<std::size_t>(y) * tileWidth + x) * 3];
      const unsigned noise = random() % 32;
      p[0] = static_cast<JSAMPLE>((x + seed * 13) % 256);
      p[1] = static_cast<JSAMPLE>((y * 2 + noise) % 256);
      p[2] = static_cast<JSAMPLE>((x + y + seed) % 256);
    }
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and zero size, libjpeg allocates the output itself and enlarges it as
  // needed; the caller must free it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = tileWidth;
  info.image_height = tileHeight;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set first; they also reset the quality, so
  // jpeg_set_quality has to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 80, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines advances next_scanline, which both ends the loop and picks the next
    // row.
    JSAMPROW row = &rgb[std::size_t{info.next_scanline} * tileWidth * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // buffer and size hold their final values only after jpeg_finish_compress, and destroying the
  // compressor does not free the buffer.
  std::string tile(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return tile;
}

const std::vector<std::string>& tiles() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> made;
    for (unsigned i = 0; i < tilesPerFrame; ++i) made.push_back(encodeTile(i));
    return made;
  }();
  return all;
}

Picture frame() {
  Result<Picture> picture = Picture::create(frameWidth, frameHeight, 0xFF000000u, maxPanelPixels);
  return std::move(picture.value());
}

void DecodeOneTile(benchmark::State& state) {
  const std::string& tile = tiles()[0];
  for (auto _ : state) {
    Result<Picture> picture = decodePicture(asBytes(tile));
    benchmark::DoNotOptimize(picture);
  }
}
BENCHMARK(DecodeOneTile);

void Decode100Tiles(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& tile : tiles()) {
      Result<Picture> picture = decodePicture(asBytes(tile));
      benchmark::DoNotOptimize(picture);
    }
  }
}
BENCHMARK(Decode100Tiles)->Unit(benchmark::kMillisecond);

void Compose100Tiles(benchmark::State& state) {
  Picture target = frame();
  for (auto _ : state) {
    for (int k = 0; k < tilesPerFrame; ++k) {
      Result<Picture> picture = decodePicture(asBytes(tiles()[k]));
      // Tile k goes to column k % 10 and row k / 10: tile 37 lands at x = 7 * 192 = 1344, y = 3 *
      // 108 = 324. A tile that fails to decode is left out.
      if (picture) drawPicture(target, picture.value(), (k % 10) * tileWidth, (k / 10) * tileHeight);
    }
    benchmark::DoNotOptimize(target.pixels().data());
  }
}
BENCHMARK(Compose100Tiles)->Unit(benchmark::kMillisecond);

// The drawing share alone, over tiles decoded beforehand.
void Draw100Tiles(benchmark::State& state) {
  std::vector<Picture> decoded;
  // Decoded in tile order, so index k below means the same grid place as in Compose100Tiles.
  for (const std::string& tile : tiles()) decoded.push_back(std::move(decodePicture(asBytes(tile)).value()));
  Picture target = frame();
  for (auto _ : state) {
    for (int k = 0; k < tilesPerFrame; ++k) {
      drawPicture(target, decoded[k], (k % 10) * tileWidth, (k / 10) * tileHeight);
    }
    benchmark::DoNotOptimize(target.pixels().data());
  }
}
BENCHMARK(Draw100Tiles)->Unit(benchmark::kMillisecond);

void putU16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

// 921 bytes claiming 8000 x 8000 pixels of 8-bit PCX: a few runs, then the colour table.
std::string hostilePcx() {
  std::string out = "\x0A\x05\x01\x08";
  putU16(out, 0);
  putU16(out, 0);
  putU16(out, 7999);
  putU16(out, 7999);
  out.resize(65, '\0');
  out += '\x01';
  putU16(out, 8000);
  out.resize(128, '\0');
  for (int i = 0; i < 12; ++i) out += "\xFF\x07";
  out += '\x0C';
  out.append(768, '\x40');
  return out;
}

// A one-pixel GIF frame on a logical screen of 8000 x 8000.
std::string hostileGif() {
  std::string out = "GIF89a";
  putU16(out, 8000);
  putU16(out, 8000);
  out += std::string("\x80\x00\x00\xFF\x00\x00\x00\x00\xFF", 9);
  out += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
  out += std::string("\x02\x02\x44\x01\x00\x3B", 6);
  return out;
}

// One frame of 100 such tiles on their grid, composed as the player composes it (on one thread).
void HostileFrame(benchmark::State& state, std::string (*make)()) {
  const std::string tile = make();
  std::vector<PlacedPicture> placed;
  for (int k = 0; k < tilesPerFrame; ++k) {
    placed.push_back({tile, (k % 10) * tileWidth, (k / 10) * tileHeight, tileWidth, tileHeight});
  }
  ParallelDecoder decoder(0);
  Picture target = frame();
  for (auto _ : state) {
    decoder.drawInOrder(target, placed, [](std::size_t, const PictureShape&) {});
    benchmark::DoNotOptimize(target.pixels().data());
  }
}
BENCHMARK_CAPTURE(HostileFrame, pcx_8000, hostilePcx)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HostileFrame, gif_screen_8000, hostileGif)->Unit(benchmark::kMillisecond);

void EncodeBmp24(benchmark::State& state) {
  const Picture source = frame();
  for (auto _ : state) {
    std::string file = encodeBmp24(rowsOf(source));
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(EncodeBmp24)->Unit(benchmark::kMillisecond);

// The same number of bytes as the BMP file, copied without conversion.
void MemcpyFrame(benchmark::State& state) {
  // 54 bytes of BMP headers plus 1080 rows of 5760 bytes, 6,220,854 in all; 5760 is a multiple of
  // 4, so rows need no padding.
  const std::string source(54 + std::size_t{frameWidth} * 3 * frameHeight, '\x5A');
  for (auto _ : state) {
    // A new string each pass, as encodeBmp24 returns one, so allocation and zero filling count in
    // the time too.
    std::string copy(source.size(), '\0');
    std::memcpy(copy.data(), source.data(), source.size());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace taliro::graphics
