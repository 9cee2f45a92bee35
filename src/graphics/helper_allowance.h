#pragma once
// How many decoding workers a frame may use, learnt from how the last frames went. Workers that come late
// or do not make frames faster than the calling thread alone (on a busy machine they may not get a
// processor, or take the caller's) cost the frame more than they save, so such a frame takes them all
// away; after that a single worker tries again now and then, less often after each failed try, and a
// worker is given back for every few frames on which they paid. To know what the thread alone takes, now
// and then a frame that could use workers is decoded without them.
namespace taliro::graphics {

class HelperAllowance {
 public:
  static constexpr unsigned onTimeFramesPerWorker = 8;
  static constexpr unsigned shortestTryInterval = 16;
  static constexpr unsigned longestTryInterval = 1024;
  static constexpr unsigned aloneInterval = 64;  // frames with workers between two without

  explicit HelperAllowance(unsigned workers) : workers_(workers), allowed_(workers) {}

  // The workers a frame that is worth `worth` of them gets now.
  unsigned helpersFor(unsigned worth);
  // How a frame that was worth workers went: its time over its estimated cost, and whether its workers
  // came late.
  void finishedAlone(double timePerCost);
  void finishedWithHelpers(bool late, double timePerCost);

 private:
  void takeAway();
  void giveBack();

  unsigned workers_;
  unsigned allowed_;
  unsigned onTime_ = 0;
  unsigned tryInterval_ = shortestTryInterval;
  unsigned sinceTry_ = 0;
  unsigned sinceAlone_ = aloneInterval - 1;  // the first frame worth workers goes without
  double alone_ = 0;   // time over cost of frames decoded without workers, averaged; none yet
  double helped_ = 0;  // the same with workers, since they were last given back after a take-away
};

}  // namespace taliro::graphics
