#pragma once
// The screencast's PipeWire stream, connected on the portal's descriptor: frames in memory buffers
// (never dmabuf) in one of the offered 4-byte formats, the newest one kept as B,G,R,X pixels of the
// recorded area with where it changed and where the pointer was. PipeWire delivers frames on a
// thread of its own; the recorder takes the newest at each of its ticks.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/encoding/frame_view.h"
#include "taliro/rgb_image.h"

namespace taliro::tools::capture {

struct StreamFrame {
  std::vector<std::uint8_t> pixels;  // B,G,R,X rows of the recorded area, 4 bytes a pixel, no gaps
  std::int32_t streamWidth = 0;      // the stream's size when the frame came
  std::int32_t streamHeight = 0;
  std::optional<core::PointerPosition> pointer;              // none: the stream said nothing new
  std::optional<std::vector<PixelRect>> changedAreas;  // none: anywhere; empty: no new frame
};

enum class StreamTake { frame, nothingNew, lost };

class PipewireStream {
 public:
  // Takes fd whatever the outcome. crop: the recorded area in stream pixels; none for the whole
  // stream, whose size is then learned from its first frame.
  static Result<std::unique_ptr<PipewireStream>> connect(int fd, std::uint32_t node,
                                                         std::optional<PixelRect> crop);
  ~PipewireStream();
  PipewireStream(const PipewireStream&) = delete;
  PipewireStream& operator=(const PipewireStream&) = delete;

  // Waits for the first frame; false when none came in time (some compositors send a frame only when
  // the screen changes), an error when the stream ended.
  Result<bool> waitForFirstFrame(std::chrono::milliseconds timeout);

  // The newest frame since the last take, swapped into frame; the areas that changed in every frame
  // between are merged.
  StreamTake takeNewest(StreamFrame& frame);
  std::string lostReason() const;

  struct State;

 private:
  explicit PipewireStream(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace taliro::tools::capture
