#pragma once
// The frames of one pack run: frame files in their order or the demo animation, with the pointer of
// each. Reading a frame touches no shared state, so frames can be decoded on several threads at once.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/pack/frame_supply.h"

namespace taliro::tools {

class FrameSequence final : public FrameSupply {
 public:
  // Lists the files and reads the pointer list, which must hold one position per frame; a pipe's list is
  // waited for until stopRequested() says so.
  static Result<std::unique_ptr<FrameSequence>> open(const PackOptions& options,
                                                     const std::function<bool()>& stopRequested);

  std::optional<std::size_t> expectedCount() const override { return count(); }
  bool readsInParallel() const override { return true; }
  Result<std::optional<SuppliedFrame>> read(std::size_t index) override;
  std::string name(std::size_t index) const override;
  // Whether some frame comes out of a lossy codec (a JPEG file), whose noise is no change.
  bool lossy() const override { return lossyPictures_; }

 private:
  std::size_t count() const;
  core::PointerPosition pointer(std::size_t index) const;

  bool demo_ = false;
  bool lossyPictures_ = false;
  std::vector<std::string> files_;
  std::vector<core::PointerPosition> pointers_;  // one per file, or one for all
};

}  // namespace taliro::tools
