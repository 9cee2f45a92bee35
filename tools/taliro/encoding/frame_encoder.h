#pragma once
// The encoder pipeline `pack` and `record` share: a frame comes in, the tiles that changed since the
// previous frame are found on the player's grid and encoded on the pool's threads, each in the format
// that suits it, and the tiles stored are kept to compare the next frame with. The first frame stores
// all 100 tiles. A tile is compared with what the player shows of it, the tile as last stored, so
// changes too small to pass the threshold never add up to more than the threshold.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "taliro/encoding/frame_encoder_settings.h"
#include "taliro/encoding/frame_view.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {

class FrameEncoder {
 public:
  FrameEncoder(WorkerPool& pool, const FrameEncoderSettings& settings) : pool_(pool), settings_(settings) {}

  // An error when a frame is smaller than 10x10 pixels.
  static std::optional<Error> checkFrameSize(std::int32_t width, std::int32_t height);

  // The changed tiles in ascending tile order. Every frame must have the size and layout of the first.
  // mayHaveChanged says where the frame can differ from the one before (the screen's damage reports):
  // tiles it does not reach are taken as they were without being compared. After an error the encoder
  // is not to be used again.
  Result<std::vector<TilePicture>> encodeChanges(const FrameView& frame,
                                                 const std::vector<PixelRect>* mayHaveChanged = nullptr);

  bool started() const { return !kept_.empty(); }
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }

 private:
  std::optional<Error> checkFrame(const FrameView& frame) const;
  FrameView keptView() const;
  void keepTile(const FrameView& frame, PixelRect rect);

  WorkerPool& pool_;
  FrameEncoderSettings settings_;
  std::vector<std::uint8_t> kept_;  // the last frame, in its own layout, rows packed
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  PixelLayout layout_ = PixelLayout::rgb24;
};

}  // namespace taliro::tools
