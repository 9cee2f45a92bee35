#pragma once
// The frames of one pack run: frame files in their order or the demo animation, with the pointer of
// each. Reading a frame touches no shared state, so frames can be decoded on several threads at once.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/pack/pack.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

class FrameSequence {
 public:
  // Lists the files and reads the pointer list, which must hold one position per frame.
  static Result<FrameSequence> open(const PackOptions& options);

  std::size_t count() const;
  // Errors name the frame.
  Result<RgbImage> image(std::size_t index) const;
  PointerPosition pointer(std::size_t index) const;
  std::string name(std::size_t index) const;
  // Whether some frame comes out of a lossy codec (a JPEG file), whose noise is no change.
  bool lossyPictures() const { return lossyPictures_; }

 private:
  bool demo_ = false;
  bool lossyPictures_ = false;
  std::vector<std::string> files_;
  std::vector<PointerPosition> pointers_;  // one per file, or one for all
};

}  // namespace taliro::tools
