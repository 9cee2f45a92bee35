#include "graphics/parallel_decoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <system_error>

#include "graphics/drawing.h"
#include "graphics/jpeg_codec.h"
#include "graphics/jpeg_structure.h"
#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

constexpr unsigned maxWorkers = 4;
// What decoding costs, roughly: a 192 x 108 JPEG tile of a screen takes some 60 to 90 microseconds.
// Waking a worker costs some tens of microseconds, so each thread that takes part should get at least
// workPerThread.
constexpr double nanosecondsPerPixel = 3.5;
constexpr double nanosecondsPerByte = 2.0;
constexpr double workPerThread = 400'000;
// A picture a worker has had this much longer than its estimate the caller decodes as well, and whichever
// finishes first draws it.
constexpr double stragglerFactor = 2.0;
constexpr double stragglerSlack = 200'000;  // nanoseconds
// Waiting this much longer for the workers' last pictures than the costliest of them should take means the
// workers came late, as does having to decode one of them.
constexpr auto lateWorkers = std::chrono::microseconds(250);
// decodeInOrder holds this many decoded pictures per thread at most.
constexpr std::size_t decodedPerThread = 2;
// drawInOrder looks for overlaps among this many pictures at most; the rest is drawn in order.
constexpr std::size_t mostSpreadPictures = 256;
// A spread batch keeps a copy of its pictures' data; more than this is decoded on the calling thread.
constexpr std::size_t mostSpreadBytes = std::size_t{32} << 20;

double estimatedCost(std::size_t bytes, double pixels) {
  return pixels * nanosecondsPerPixel + double(bytes) * nanosecondsPerByte;
}

// The pixels of a picture alone, where its header says so plainly (JPEG), and no more than a window of
// this many pixels holds (only those are decoded); none otherwise.
double pixelsOf(std::span<const std::uint8_t> data, double windowPixels) {
  if (sniffPictureFormat(data) != PictureFormat::jpeg) return 0;
  const std::optional<JpegFrameSize> size = frameSizeOfPlainJpeg(data);
  return size ? std::min(double(size->width) * double(size->height), windowPixels) : 0;
}

bool overlap(const PlacedPicture& a, const PlacedPicture& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const Picture& target, const PlacedPicture& placed) {
  return placed.width > 0 && placed.height > 0 && placed.x >= 0 && placed.y >= 0 &&
         placed.x <= target.width() - placed.width && placed.y <= target.height() - placed.height;
}

}  // namespace

// What a thread decodes into, its own.
struct ParallelDecoder::Buffers {
  ClippedPicture reused;                       // JPEG tiles, one after the other in the same memory
  std::optional<Result<ClippedPicture>> made;  // a picture of another format, or one to hand over whole
  const ClippedPicture* ready = nullptr;       // what the last picture decoded to, nothing when it did not
};

// One frame's items, each done once: prepared (decoded) by a thread in its own buffers, touching nothing
// shared, then committed by whichever thread gets there first; the others' work is dropped. So a worker
// that does not get a processor in time holds nobody up: the caller decodes its picture as well. A spread
// batch keeps its own copy of the pictures' data, and whoever holds it keeps it alive, so a worker still
// decoding after the caller has moved on reads nothing that is gone and writes nothing at all.
class ParallelDecoder::Batch {
 public:
  enum State : std::uint8_t { pending, committing, done };

  Batch(const std::vector<std::string_view>& pictures, std::vector<double> costs, bool keepCopy)
      : views_(pictures),
        costs_(std::move(costs)),
        states_(std::make_unique<std::atomic<std::uint8_t>[]>(views_.size())) {
    if (!keepCopy) return;
    std::size_t total = 0;
    for (std::string_view data : views_) total += data.size();
    copy_.reserve(total);
    for (std::string_view& data : views_) {
      const std::size_t at = copy_.size();
      copy_.append(data);
      data = std::string_view(copy_).substr(at, data.size());
    }
  }
  virtual ~Batch() = default;

  std::size_t count() const { return views_.size(); }
  double cost(std::size_t i) const { return costs_[i]; }
  State state(std::size_t i) const { return static_cast<State>(states_[i].load()); }
  std::optional<std::size_t> claim() {
    const std::size_t i = next_.fetch_add(1);
    return i < count() ? std::optional(i) : std::nullopt;
  }

  // Prepares item i in buffers and commits it, unless another thread committed it first.
  void doItem(std::size_t i, Buffers& buffers) {
    prepare(i, views_[i], buffers);
    std::uint8_t expected = pending;
    if (!states_[i].compare_exchange_strong(expected, committing)) return;
    commit(i, buffers);
    states_[i].store(done);
  }

 protected:
  virtual void prepare(std::size_t i, std::string_view data, Buffers& buffers) = 0;
  virtual void commit(std::size_t i, Buffers& buffers) = 0;

 private:
  std::string copy_;
  std::vector<std::string_view> views_;
  std::vector<double> costs_;
  std::unique_ptr<std::atomic<std::uint8_t>[]> states_;
  std::atomic<std::size_t> next_{0};
};

namespace {

// What became of a picture drawn in the spread part.
enum class Outcome : std::uint8_t { notDrawn, drawn, tooLarge };

template <class Item>
std::vector<std::string_view> dataOf(std::span<const Item> pictures) {
  std::vector<std::string_view> data;
  for (const Item& item : pictures) data.push_back(item.data);
  return data;
}

PictureWindow windowOf(const Picture& target, const PlacedPicture& placed) {
  return windowOnTarget(target.width(), target.height(), placed.x, placed.y);
}

// Pictures whose areas overlap no other's, each decoded whole before it is copied into its area: a
// picture whose data end early draws nothing. Each commit writes only its own area and outcome. A
// worker may still be preparing an item after the caller has drawn it and gone on, so preparing reads
// nothing of the target: the windows are worked out when the batch is made.
class DrawBatch : public ParallelDecoder::Batch {
 public:
  DrawBatch(Picture& target, std::span<const PlacedPicture> pictures, std::vector<double> costs,
            bool keepCopy)
      : Batch(dataOf(pictures), std::move(costs), keepCopy),
        target_(target),
        places_(pictures.begin(), pictures.end()),
        windows_(pictures.size()),
        outcomes_(pictures.size()),
        shapes_(pictures.size()) {
    for (std::size_t i = 0; i < pictures.size(); ++i) windows_[i] = windowOf(target, pictures[i]);
  }

  Outcome outcome(std::size_t i) const { return outcomes_[i]; }
  const PictureShape& shape(std::size_t i) const { return shapes_[i]; }

 protected:
  void prepare(std::size_t i, std::string_view data, ParallelDecoder::Buffers& buffers) override {
    buffers.ready = nullptr;
    const auto bytes = asBytes(data);
    const PictureWindow& window = windows_[i];
    if (sniffPictureFormat(bytes) == PictureFormat::jpeg) {
      if (!decodeJpegInto(bytes, window, buffers.reused)) buffers.ready = &buffers.reused;
      return;
    }
    buffers.made = decodePicture(bytes, window);
    if (*buffers.made) buffers.ready = &buffers.made->value();
  }

  void commit(std::size_t i, ParallelDecoder::Buffers& buffers) override {
    const ClippedPicture* picture = buffers.ready;
    if (picture == nullptr) return;
    const PlacedPicture& placed = places_[i];
    if (picture->shape.width > placed.width || picture->shape.height > placed.height) {
      outcomes_[i] = Outcome::tooLarge;
      return;
    }
    drawClipped(target_, *picture, placed.x, placed.y);
    outcomes_[i] = Outcome::drawn;
    shapes_[i] = picture->shape;
  }

 private:
  Picture& target_;
  std::vector<PlacedPicture> places_;
  std::vector<PictureWindow> windows_;
  std::vector<Outcome> outcomes_;
  std::vector<PictureShape> shapes_;
};

// Pictures of any format decoded into pictures of their own, for the caller to take in order.
class DecodeBatch : public ParallelDecoder::Batch {
 public:
  DecodeBatch(std::span<const PictureRequest> pictures, std::vector<double> costs, bool keepCopy)
      : Batch(dataOf(pictures), std::move(costs), keepCopy),
        windows_(pictures.size()),
        results_(pictures.size()) {
    for (std::size_t i = 0; i < pictures.size(); ++i) windows_[i] = pictures[i].window;
  }

  const Result<ClippedPicture>& result(std::size_t i) const { return *results_[i]; }

 protected:
  void prepare(std::size_t i, std::string_view data, ParallelDecoder::Buffers& buffers) override {
    buffers.made = decodePicture(asBytes(data), windows_[i]);
  }
  void commit(std::size_t i, ParallelDecoder::Buffers& buffers) override {
    results_[i] = std::move(buffers.made);
    buffers.made.reset();
  }

 private:
  std::vector<PictureWindow> windows_;
  std::vector<std::optional<Result<ClippedPicture>>> results_;
};

// The part of a frame that may be spread: pictures whose areas lie inside the target, up to the first
// that does not, or whose area overlaps an earlier one's.
struct SpreadPart {
  std::size_t count = 0;
  std::vector<double> costs;
  double cost = 0;
  std::size_t bytes = 0;
};

SpreadPart spreadPartOf(const Picture& target, std::span<const PlacedPicture> pictures) {
  SpreadPart part;
  for (; part.count < std::min(pictures.size(), mostSpreadPictures); ++part.count) {
    const PlacedPicture& placed = pictures[part.count];
    if (!inside(target, placed)) break;
    for (std::size_t j = 0; j < part.count; ++j) {
      if (overlap(placed, pictures[j])) return part;
    }
    // A picture larger than its area is not drawn here (it is drawn in order), so the area bounds it.
    const double area = double(placed.width) * double(placed.height);
    const double pixels = pixelsOf(asBytes(placed.data), area);
    part.costs.push_back(estimatedCost(placed.data.size(), pixels > 0 ? pixels : area));
    part.cost += part.costs.back();
    part.bytes += placed.data.size();
  }
  return part;
}

}  // namespace

ParallelDecoder::ParallelDecoder(unsigned workers)
    : callerBuffers_(std::make_unique<Buffers>()), allowance_(workers) {
  // A thread the system will not give leaves its share to the others and the caller.
  try {
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { workLoop(); });
  } catch (const std::system_error&) {
  }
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
std::mutex ParallelDecoder::sharedMutex_;

ParallelDecoder& ParallelDecoder::shared() {
  const std::lock_guard lock(sharedMutex_);
  if (!shared_) shared_ = std::make_unique<ParallelDecoder>(defaultWorkerCount());
  return *shared_;
}

unsigned ParallelDecoder::defaultWorkerCount() {
  return std::min(maxWorkers, std::max(1u, std::thread::hardware_concurrency()) - 1);
}

void ParallelDecoder::setSharedWorkers(unsigned workers) {
  exchangeShared(std::make_unique<ParallelDecoder>(workers));
}

std::unique_ptr<ParallelDecoder> ParallelDecoder::exchangeShared(std::unique_ptr<ParallelDecoder> decoder) {
  const std::lock_guard lock(sharedMutex_);
  std::swap(shared_, decoder);
  return decoder;
}

ParallelDecoder::Spread ParallelDecoder::spreadFor(double cost, std::size_t bytes) {
  const double threads = cost / workPerThread;
  if (threads < 2 || workers_.empty() || bytes > mostSpreadBytes) return {};
  return {allowance_.helpersFor(std::min(workerCount(), static_cast<unsigned>(threads) - 1)), cost};
}

void ParallelDecoder::workLoop() {
  Buffers buffers;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || (wakeups_ > 0 && current_); });
    if (stopping_) return;
    --wakeups_;
    std::shared_ptr<Batch> batch = current_;
    lock.unlock();
    while (const std::optional<std::size_t> i = batch->claim()) batch->doItem(*i, buffers);
    batch.reset();
    lock.lock();
  }
}

void ParallelDecoder::run(const std::shared_ptr<Batch>& batch, const Spread& spread) {
  const auto start = std::chrono::steady_clock::now();
  const auto timePerCost = [&] {
    return double(std::chrono::nanoseconds(std::chrono::steady_clock::now() - start).count()) / spread.cost;
  };
  const unsigned helpers = spread.helpers;
  if (helpers > 0) {
    {
      std::lock_guard lock(mutex_);
      current_ = batch;
      wakeups_ = helpers;
    }
    for (unsigned i = 0; i < helpers; ++i) wake_.notify_one();
  }
  while (const std::optional<std::size_t> i = batch->claim()) batch->doItem(*i, *callerBuffers_);
  if (helpers == 0) {
    if (spread.cost > 0) allowance_.finishedAlone(timePerCost());
    return;
  }
  const bool late = finishOnCaller(*batch);
  {
    std::lock_guard lock(mutex_);
    if (current_ == batch) current_.reset();
    wakeups_ = 0;
  }
  allowance_.finishedWithHelpers(late, timePerCost());
}

// Every item has been claimed; the ones still pending are with workers. Each is given its estimate (and
// some) to arrive before the caller decodes it as well.
bool ParallelDecoder::finishOnCaller(Batch& batch) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  double longestPending = 0;
  for (std::size_t i = 0; i < batch.count(); ++i) {
    if (batch.state(i) == Batch::pending) longestPending = std::max(longestPending, batch.cost(i));
  }
  bool stole = false;
  for (std::size_t i = 0; i < batch.count(); ++i) {
    if (batch.state(i) == Batch::pending) {
      const auto patience = std::chrono::nanoseconds(
          static_cast<std::int64_t>(batch.cost(i) * stragglerFactor + stragglerSlack));
      // Watched, not slept on: on a machine with no processor to spare, a thread that sleeps may wait a
      // whole time slice to run again, far longer than a picture takes.
      const Clock::time_point deadline = Clock::now() + patience;
      while (batch.state(i) == Batch::pending && Clock::now() < deadline) {
      }
      if (batch.state(i) == Batch::pending) {
        batch.doItem(i, *callerBuffers_);
        stole = true;
      }
    }
    // A worker that got there first is copying its picture in: a matter of microseconds.
    while (batch.state(i) != Batch::done) std::this_thread::yield();
  }
  const auto expected = std::chrono::nanoseconds(static_cast<std::int64_t>(longestPending)) + lateWorkers;
  return stole || Clock::now() - start > expected;
}

void ParallelDecoder::drawInOrder(Picture& target, std::span<const PlacedPicture> pictures,
                                  const Drawn& drawn) {
  SpreadPart part = spreadPartOf(target, pictures);
  const Spread spread = spreadFor(part.cost, part.bytes);
  const auto batch = std::make_shared<DrawBatch>(target, pictures.first(part.count), std::move(part.costs),
                                                 spread.helpers > 0);
  run(batch, spread);
  // A picture larger than its area drew nothing; it and all after it are drawn in order, which also puts
  // those already drawn over it where they belong.
  std::size_t inOrderFrom = batch->count();
  for (std::size_t i = 0; i < batch->count(); ++i) {
    if (batch->outcome(i) == Outcome::tooLarge) {
      inOrderFrom = i;
      break;
    }
    if (batch->outcome(i) == Outcome::drawn) drawn(i, batch->shape(i));
  }
  for (std::size_t i = inOrderFrom; i < pictures.size(); ++i) {
    const Result<ClippedPicture> picture =
        decodePicture(asBytes(pictures[i].data), windowOf(target, pictures[i]));
    if (!picture) continue;
    drawClipped(target, *picture, pictures[i].x, pictures[i].y);
    drawn(i, picture->shape);
  }
}

void ParallelDecoder::decodeInOrder(std::span<const PictureRequest> pictures, const UseDecoded& use) {
  const std::size_t window = (workerCount() + 1) * decodedPerThread;
  for (std::size_t first = 0; first < pictures.size(); first += window) {
    const std::span<const PictureRequest> part =
        pictures.subspan(first, std::min(window, pictures.size() - first));
    std::vector<double> costs;
    double cost = 0;
    std::size_t bytes = 0;
    for (const PictureRequest& request : part) {
      const PictureWindow& shown = request.window;
      const double windowPixels =
          double(std::max<std::int64_t>(shown.width, 0)) * double(std::max<std::int64_t>(shown.height, 0));
      costs.push_back(estimatedCost(request.data.size(), pixelsOf(asBytes(request.data), windowPixels)));
      cost += costs.back();
      bytes += request.data.size();
    }
    const Spread spread = spreadFor(cost, bytes);
    const auto batch = std::make_shared<DecodeBatch>(part, std::move(costs), spread.helpers > 0);
    run(batch, spread);
    for (std::size_t i = 0; i < part.size(); ++i) use(first + i, batch->result(i));
  }
}

}  // namespace taliro::graphics
