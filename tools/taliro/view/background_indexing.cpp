/*
 * Reads the index step by step on its own thread, handing over copies at intervals and moving the
 * finished index out at the end. Cancelling is noticed only between steps, so destruction waits
 * for the current one.
 */
#include "taliro/view/background_indexing.h"

#include "taliro/seek/index_builder.h"

namespace taliro::tools::view {

BackgroundIndexing::BackgroundIndexing(const core::FrameEntries& entries, const seek::CompositionBasis& basis,
                                       unsigned workers, HandOver handOver)
    : thread_([this, &entries, basis, workers, handOver = std::move(handOver)] {
        seek::IndexBuilder builder(entries, basis, workers);
        auto lastHandOver = std::chrono::steady_clock::now();
        while (builder.readMore()) {
          if (cancelled_) return;
          if (builder.done()) break;
          if (std::chrono::steady_clock::now() - lastHandOver < indexHandOverInterval) continue;
          handOver(std::make_unique<seek::SeekIndex>(builder.index()));
          lastHandOver = std::chrono::steady_clock::now();
        }
        handOver(std::make_unique<seek::SeekIndex>(std::move(builder).take()));
      }) {}

BackgroundIndexing::~BackgroundIndexing() {
  // A hand-over may still run during the join, so whatever the callback uses must live until then.
  cancelled_ = true;
  thread_.join();
}

}  // namespace taliro::tools::view
