#include "graphics/parallel_decoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>

#include "graphics/drawing.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_structure.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

constexpr unsigned maxWorkers = 4;
// What decoding costs, roughly: a 192 x 108 JPEG tile of a screen takes some 90 microseconds. Waking a
// worker costs some tens of microseconds, so each thread that takes part should get at least workPerThread.
constexpr double nanosecondsPerPixel = 3.5;
constexpr double nanosecondsPerByte = 2.0;
constexpr double workPerThread = 400'000;
// Waiting at the end of a batch longer than this means a worker did not get a processor in time.
constexpr auto lateWorkers = std::chrono::microseconds(300);
// With no helpers allowed, a batch that could use some tries one again after this many batches; each
// try that comes late doubles the interval, up to the longest.
constexpr unsigned shortestTryInterval = 16;
constexpr unsigned longestTryInterval = 1024;
// decodeInOrder holds this many decoded pictures per thread at most.
constexpr std::size_t decodedPerThread = 2;
// drawInOrder looks for overlaps among this many pictures at most; the rest is drawn in order.
constexpr std::size_t mostSpreadPictures = 256;

double estimatedCost(std::size_t bytes, double pixels) {
  return pixels * nanosecondsPerPixel + double(bytes) * nanosecondsPerByte;
}

// The pixels of a picture alone, where its header says so plainly (JPEG); none otherwise.
double pixelsOf(std::span<const std::uint8_t> data) {
  if (sniffPictureFormat(data) != PictureFormat::jpeg) return 0;
  const std::optional<JpegFrameSize> size = frameSizeOfPlainJpeg(data);
  return size ? double(size->width) * double(size->height) : 0;
}

bool overlap(const PlacedPicture& a, const PlacedPicture& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const Picture& target, const PlacedPicture& placed) {
  return placed.width > 0 && placed.height > 0 && placed.x >= 0 && placed.y >= 0 &&
         placed.x <= target.width() - placed.width && placed.y <= target.height() - placed.height;
}

}  // namespace

// One batch of items, each done by exactly one thread: whichever claims it first.
class ParallelDecoder::Batch {
 public:
  explicit Batch(std::size_t count) : count_(count) {}
  virtual ~Batch() = default;

  std::size_t count() const { return count_; }
  bool allDone() const { return done_.load() == count_; }
  // Claims and does items until none is left, decoding into the thread's own buffer; true when the last
  // one done was this thread's.
  bool doItems(Picture& buffer) {
    bool finishedLast = false;
    for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
      doItem(i, buffer);
      finishedLast = done_.fetch_add(1) + 1 == count_;
    }
    return finishedLast;
  }

 protected:
  virtual void doItem(std::size_t i, Picture& buffer) = 0;

 private:
  std::size_t count_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> done_{0};
};

namespace {

// What became of a picture drawn in the spread part.
enum class Outcome : std::uint8_t { notDrawn, drawn, tooLarge };

// Pictures whose areas overlap no other's, each decoded by one thread, into its buffer (JPEG) or a picture
// of its own (other formats, made and freed by that thread), and copied into its area once it has decoded
// whole: a picture whose data end early draws nothing. Each writes only its own area and outcome.
class DrawBatch : public ParallelDecoder::Batch {
 public:
  DrawBatch(Picture& target, std::span<const PlacedPicture> pictures)
      : Batch(pictures.size()),
        target_(target),
        pictures_(pictures),
        outcomes_(pictures.size()),
        shapes_(pictures.size()) {}

  Outcome outcome(std::size_t i) const { return outcomes_[i]; }
  const PictureShape& shape(std::size_t i) const { return shapes_[i]; }

 protected:
  void doItem(std::size_t i, Picture& buffer) override {
    const PlacedPicture& placed = pictures_[i];
    const auto bytes = asBytes(placed.data);
    if (sniffPictureFormat(bytes) == PictureFormat::jpeg) {
      if (!decodeJpegInto(bytes, buffer)) place(i, buffer);
      return;
    }
    if (const Result<Picture> picture = decodePicture(bytes)) place(i, *picture);
  }

 private:
  void place(std::size_t i, const Picture& picture) {
    const PlacedPicture& placed = pictures_[i];
    if (picture.width() > placed.width || picture.height() > placed.height) {
      outcomes_[i] = Outcome::tooLarge;
      return;
    }
    drawPicture(target_, picture, placed.x, placed.y);
    outcomes_[i] = Outcome::drawn;
    shapes_[i] = picture.shape();
  }

  Picture& target_;
  std::span<const PlacedPicture> pictures_;
  std::vector<Outcome> outcomes_;
  std::vector<PictureShape> shapes_;
};

// Pictures of any format decoded into pictures of their own, for the caller to take in order.
class DecodeBatch : public ParallelDecoder::Batch {
 public:
  explicit DecodeBatch(std::span<const std::string_view> pictures)
      : Batch(pictures.size()), pictures_(pictures), results_(pictures.size()) {}

  const Result<Picture>& result(std::size_t i) const { return *results_[i]; }

 protected:
  void doItem(std::size_t i, Picture&) override { results_[i].emplace(decodePicture(asBytes(pictures_[i]))); }

 private:
  std::span<const std::string_view> pictures_;
  std::vector<std::optional<Result<Picture>>> results_;
};

// The part of a frame that may be spread: pictures whose areas lie inside the target, up to the first
// that does not, or whose area overlaps an earlier one's.
struct SpreadPart {
  std::size_t count = 0;
  double cost = 0;
};

SpreadPart spreadPartOf(const Picture& target, std::span<const PlacedPicture> pictures) {
  SpreadPart part;
  for (; part.count < std::min(pictures.size(), mostSpreadPictures); ++part.count) {
    const PlacedPicture& placed = pictures[part.count];
    if (!inside(target, placed)) break;
    for (std::size_t j = 0; j < part.count; ++j) {
      if (overlap(placed, pictures[j])) return part;
    }
    const double pixels = pixelsOf(asBytes(placed.data));
    part.cost +=
        estimatedCost(placed.data.size(), pixels > 0 ? pixels : double(placed.width) * double(placed.height));
  }
  return part;
}

}  // namespace

ParallelDecoder::ParallelDecoder(unsigned workers)
    : allowedHelpers_(workers), tryInterval_(shortestTryInterval) {
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { workLoop(); });
}

ParallelDecoder::~ParallelDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::unique_ptr<ParallelDecoder> ParallelDecoder::shared_;

ParallelDecoder& ParallelDecoder::shared() {
  if (!shared_) setSharedWorkers(defaultWorkerCount());
  return *shared_;
}

unsigned ParallelDecoder::defaultWorkerCount() {
  return std::min(maxWorkers, std::max(1u, std::thread::hardware_concurrency()) - 1);
}

void ParallelDecoder::setSharedWorkers(unsigned workers) {
  shared_ = std::make_unique<ParallelDecoder>(workers);
}

unsigned ParallelDecoder::helpersFor(double cost) {
  const double threads = cost / workPerThread;
  if (threads < 2 || workers_.empty()) return 0;
  const unsigned worth = std::min(workerCount(), static_cast<unsigned>(threads) - 1);
  if (allowedHelpers_ > 0) return std::min(worth, allowedHelpers_);
  // The workers were late lately; one of them tries again now and then.
  if (++batchesSinceTry_ < tryInterval_) return 0;
  batchesSinceTry_ = 0;
  return 1;
}

void ParallelDecoder::workLoop() {
  Picture buffer;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (wakeups_ > 0 && current_ != nullptr); });
    if (stopping_) return;
    --wakeups_;
    Batch* batch = current_;
    ++busyWorkers_;
    lock.unlock();
    const bool finishedLast = batch->doItems(buffer);
    lock.lock();
    --busyWorkers_;
    if (finishedLast || busyWorkers_ == 0) progress_.notify_one();
  }
}

void ParallelDecoder::run(Batch& batch, unsigned helpers) {
  {
    std::lock_guard lock(mutex_);
    current_ = &batch;
    wakeups_ = helpers;
  }
  for (unsigned i = 0; i < helpers; ++i) wake_.notify_one();
  batch.doItems(callerBuffer_);
  waitForStragglers(batch);
}

// Every item is claimed; the caller waits for the workers still on one, and for all of them to have left
// the batch, which lives on the caller's stack. How long that took tells whether they keep up.
void ParallelDecoder::waitForStragglers(Batch& batch) {
  const auto start = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  wakeups_ = 0;  // workers not woken yet stay out
  current_ = nullptr;
  progress_.wait(lock, [&] { return batch.allDone() && busyWorkers_ == 0; });
  lock.unlock();
  const auto waited = std::chrono::steady_clock::now() - start;
  if (waited <= lateWorkers) {
    allowedHelpers_ = std::min(allowedHelpers_ + 1, workerCount());
    tryInterval_ = shortestTryInterval;
  } else if (allowedHelpers_ > 0) {
    allowedHelpers_ /= 2;
  } else {
    tryInterval_ = std::min(tryInterval_ * 2, longestTryInterval);
  }
}

void ParallelDecoder::drawInOrder(Picture& target, std::span<const PlacedPicture> pictures,
                                  const Drawn& drawn) {
  const SpreadPart part = spreadPartOf(target, pictures);
  DrawBatch batch(target, pictures.first(part.count));
  const unsigned helpers = helpersFor(part.cost);
  if (helpers > 0) {
    run(batch, helpers);
  } else {
    batch.doItems(callerBuffer_);
  }
  // A picture larger than its area drew nothing; it and all after it are drawn in order, which also puts
  // those already drawn over it where they belong.
  std::size_t inOrderFrom = batch.count();
  for (std::size_t i = 0; i < batch.count(); ++i) {
    if (batch.outcome(i) == Outcome::tooLarge) {
      inOrderFrom = i;
      break;
    }
    if (batch.outcome(i) == Outcome::drawn) drawn(i, batch.shape(i));
  }
  for (std::size_t i = inOrderFrom; i < pictures.size(); ++i) {
    const Result<Picture> picture = decodePicture(asBytes(pictures[i].data));
    if (!picture) continue;
    drawPicture(target, *picture, pictures[i].x, pictures[i].y);
    drawn(i, picture->shape());
  }
}

void ParallelDecoder::decodeInOrder(std::span<const std::string_view> pictures, const UseDecoded& use) {
  const std::size_t window = (workerCount() + 1) * decodedPerThread;
  for (std::size_t first = 0; first < pictures.size(); first += window) {
    const std::span<const std::string_view> part =
        pictures.subspan(first, std::min(window, pictures.size() - first));
    double cost = 0;
    for (std::string_view data : part) cost += estimatedCost(data.size(), pixelsOf(asBytes(data)));
    DecodeBatch batch(part);
    const unsigned helpers = helpersFor(cost);
    if (helpers > 0) {
      run(batch, helpers);
    } else {
      batch.doItems(callerBuffer_);
    }
    for (std::size_t i = 0; i < part.size(); ++i) use(first + i, batch.result(i));
  }
}

}  // namespace taliro::graphics
