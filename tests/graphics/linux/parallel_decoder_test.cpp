// Tiles spread over worker threads end exactly as if decoded and drawn one after the other: overlapping
// tiles in their order, broken ones drawing nothing, other formats and pictures reaching out of the target
// in their place in the order. Frames large enough to be spread and frames too small for it alike. The
// tiles are made with the libjpeg encoder, which only the Linux build has.
#include "graphics/parallel_decoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "graphics/bmp_encoder.h"
#include "graphics/drawing.h"
#include "graphics/jpeg_codec.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

constexpr int tileWidth = 192, tileHeight = 108;

// A noisy tile, so that decoding it takes a while and frames of a few dozen are worth spreading.
std::string jpegTile(unsigned seed, int width = tileWidth, int height = tileHeight) {
  Picture picture = Picture::create(width, height).value();
  std::mt19937 random(seed);
  for (Pixel& p : picture.pixels())
    p = opaque(random() % 256, random() % 256, static_cast<std::uint8_t>(seed * 40));
  return encodeJpeg(rowsOf(picture, 0, 0, width, height), 85).value();
}

struct Frame {
  std::vector<std::string> data;
  std::vector<PlacedPicture> tiles;
  // At (x, y), expected to cover a tile of the grid there.
  void add(std::string picture, std::int64_t x, std::int64_t y) {
    data.push_back(std::move(picture));
    tiles.push_back({{}, x, y, tileWidth, tileHeight});
  }
  std::vector<PlacedPicture> placed() const {
    std::vector<PlacedPicture> result = tiles;
    for (std::size_t i = 0; i < result.size(); ++i) result[i].data = data[i];
    return result;
  }
};

struct Outcome {
  Picture picture;
  std::vector<std::size_t> drawn;
  std::vector<PictureShape> shapes;
};

Picture background() {
  return Picture::create(1920, 1080, opaque(240, 240, 240), maxPanelPixels).value();
}

// The frame as one thread draws it, picture after picture.
Outcome oneAfterTheOther(const Frame& frame) {
  Outcome outcome{background(), {}, {}};
  const std::vector<PlacedPicture> tiles = frame.placed();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const Result<Picture> picture = decodePicture(asBytes(tiles[i].data));
    if (!picture) continue;
    drawPicture(outcome.picture, *picture, tiles[i].x, tiles[i].y);
    outcome.drawn.push_back(i);
    outcome.shapes.push_back(picture->shape());
  }
  return outcome;
}

Outcome throughDecoder(ParallelDecoder& decoder, const Frame& frame) {
  Outcome outcome{background(), {}, {}};
  const std::vector<PlacedPicture> tiles = frame.placed();
  decoder.drawInOrder(outcome.picture, tiles, [&](std::size_t index, const PictureShape& shape) {
    outcome.drawn.push_back(index);
    outcome.shapes.push_back(shape);
  });
  return outcome;
}

bool samePixels(const Picture& a, const Picture& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin());
}

// A full frame of 100 tiles on the grid.
Frame gridFrame() {
  Frame frame;
  for (int k = 0; k < 100; ++k)
    frame.add(jpegTile(static_cast<unsigned>(k)), (k % 10) * tileWidth, (k / 10) * tileHeight);
  return frame;
}

TEST(ParallelDecoder, DrawsAsOneThreadWouldWhateverTheFrame) {
  const std::string truncated = jpegTile(7).substr(0, 2000);
  std::vector<std::pair<const char*, Frame>> frames;
  frames.emplace_back("a full grid", gridFrame());
  {
    Frame frame = gridFrame();
    frame.data[30] = truncated;                    // draws nothing: tile 31 keeps the background
    frame.add(jpegTile(200), 0, 0);                // the same place again: the later one wins
    frame.add(jpegTile(201, 400, 300), 150, 100);  // across several others
    frame.add(jpegTile(202), 1800, 1000);          // reaching out of the picture
    frames.emplace_back("broken, repeated, overlapping and outside tiles", std::move(frame));
  }
  {
    Frame frame = gridFrame();
    Picture bmp = Picture::create(300, 200, opaque(10, 200, 30)).value();
    frame.data.insert(frame.data.begin() + 20, encodeBmp24(rowsOf(bmp)));
    frame.tiles.insert(frame.tiles.begin() + 20, PlacedPicture{{}, 100, 50});
    frames.emplace_back("another format among them", std::move(frame));
  }
  {
    Frame frame;
    for (int k = 0; k < 3; ++k) frame.add(jpegTile(300 + static_cast<unsigned>(k)), k * tileWidth, 0);
    frames.emplace_back("a few tiles, not worth spreading", std::move(frame));
  }
  for (unsigned workers : {0u, 3u}) {
    ParallelDecoder decoder(workers);
    for (const auto& [name, frame] : frames) {
      const Outcome expected = oneAfterTheOther(frame);
      // Twice: the second frame finds the buffers of the first in place.
      for (int round = 0; round < 2; ++round) {
        const Outcome got = throughDecoder(decoder, frame);
        EXPECT_TRUE(samePixels(got.picture, expected.picture)) << name << ", " << workers << " workers";
        EXPECT_EQ(got.drawn, expected.drawn) << name << ", " << workers << " workers";
        EXPECT_EQ(got.shapes, expected.shapes) << name << ", " << workers << " workers";
      }
    }
  }
}

// With every processor taken by spinning threads the workers come late: the caller decodes their tiles as
// well and the frame still ends as one thread would draw it.
TEST(ParallelDecoder, DrawsAsOneThreadWouldOnAMachineWithNoProcessorToSpare) {
  const Frame frame = gridFrame();
  const Outcome expected = oneAfterTheOther(frame);
  ParallelDecoder decoder(3);
  std::atomic<bool> stop{false};
  std::vector<std::thread> spinners;
  for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i) {
    spinners.emplace_back([&] {
      while (!stop.load(std::memory_order_relaxed)) {
      }
    });
  }
  bool same = true;
  for (int round = 0; round < 4 && same; ++round) {
    const Outcome got = throughDecoder(decoder, frame);
    same = samePixels(got.picture, expected.picture) && got.drawn == expected.drawn;
  }
  stop.store(true);
  for (std::thread& spinner : spinners) spinner.join();
  EXPECT_TRUE(same);
}

TEST(ParallelDecoder, HandsDecodedPicturesOverInOrder) {
  std::vector<std::string> data;
  for (int k = 0; k < 40; ++k)
    data.push_back(k == 13 ? std::string("not a picture") : jpegTile(static_cast<unsigned>(k)));
  // Every third picture is asked for a corner of itself only.
  std::vector<PictureRequest> requests;
  for (std::size_t k = 0; k < data.size(); ++k) {
    requests.push_back({data[k], k % 3 == 0 ? PictureWindow{5, 7, 30, 20} : PictureWindow::whole()});
  }
  for (unsigned workers : {0u, 3u}) {
    ParallelDecoder decoder(workers);
    std::vector<std::size_t> order;
    decoder.decodeInOrder(requests, [&](std::size_t index, const Result<ClippedPicture>& picture) {
      order.push_back(index);
      const Result<ClippedPicture> alone =
          decodePicture(asBytes(requests[index].data), requests[index].window);
      ASSERT_EQ(picture.ok(), alone.ok()) << index;
      if (alone) {
        EXPECT_EQ(picture->shape, alone->shape) << index;
        EXPECT_EQ(picture->x, alone->x) << index;
        EXPECT_TRUE(samePixels(picture->part, alone->part)) << index;
      }
    });
    ASSERT_EQ(order.size(), data.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
  }
}

// Threads that ask for the shared decoder at the same moment, before there is one, all get the same one.
TEST(ParallelDecoder, TheSharedOneIsMadeOnceForThreadsAskingTogether) {
  ParallelDecoder::exchangeShared(nullptr);
  std::atomic<bool> go{false};
  std::vector<ParallelDecoder*> seen(6, nullptr);
  std::vector<std::thread> threads;
  for (ParallelDecoder*& decoder : seen) {
    threads.emplace_back([&go, &decoder] {
      while (!go.load()) std::this_thread::yield();
      decoder = &ParallelDecoder::shared();
    });
  }
  go.store(true);
  for (std::thread& thread : threads) thread.join();
  for (ParallelDecoder* decoder : seen) EXPECT_EQ(decoder, seen.front());
}

}  // namespace
}  // namespace taliro::graphics
