#pragma once
// How many decoding workers a frame may use, learnt from how the last frames went. Workers that come late
// (on a busy machine they may not get a processor) cost the frame more than they save, so one late frame
// takes them all away; after that a single worker tries again now and then, less often after each late
// try, and a worker is given back for every few frames on which they kept up.
namespace taliro::graphics {

class HelperAllowance {
 public:
  static constexpr unsigned onTimeFramesPerWorker = 8;
  static constexpr unsigned shortestTryInterval = 16;
  static constexpr unsigned longestTryInterval = 1024;

  explicit HelperAllowance(unsigned workers) : workers_(workers), allowed_(workers) {}

  // The workers a frame that is worth `worth` of them gets now.
  unsigned helpersFor(unsigned worth);
  // How the frame that had helpers went.
  void keptUp();
  void cameLate();

  unsigned allowed() const { return allowed_; }

 private:
  unsigned workers_;
  unsigned allowed_;
  unsigned onTime_ = 0;
  unsigned tryInterval_ = shortestTryInterval;
  unsigned sinceTry_ = 0;
};

}  // namespace taliro::graphics
