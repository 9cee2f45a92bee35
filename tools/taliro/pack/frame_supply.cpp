/*
 * Chooses between the two sources of frames, a video or a sequence of pictures, and hands either
 * one back as a FrameSupply, so that the caller need not know which it got.
 */
#include "taliro/pack/frame_supply.h"

#include <filesystem>

#include "taliro/pack/frame_files.h"
#include "taliro/pack/frame_sequence.h"
#include "taliro/pack/video_frames.h"

namespace taliro::tools {
namespace {

// A missing path or a folder is no regular file and goes on to the frame files, whose checks name
// the trouble. A damaged file named .png also stays a frame, as its extension is enough.
bool isVideoInput(const PackOptions& options) {
  if (options.demo || options.inputs.size() != 1) return false;
  std::error_code error;
  const std::string& input = options.inputs.front();
  return std::filesystem::is_regular_file(input, error) && !isFrameFile(input);
}

}  // namespace

Result<std::unique_ptr<FrameSupply>> openFrameSupply(const PackOptions& options,
                                                     const std::function<bool()>& stopRequested) {
  if (isVideoInput(options)) {
    auto video = VideoFrames::open(options, stopRequested);
    if (!video) return video.error();
    return std::unique_ptr<FrameSupply>(std::move(*video));
  }
  if (options.from || options.to || options.scale) {
    return makeError("--from, --to and --scale are for a video input; frame files are packed whole");
  }
  auto sequence = FrameSequence::open(options, stopRequested);
  if (!sequence) return sequence.error();
  return std::unique_ptr<FrameSupply>(std::move(*sequence));
}

}  // namespace taliro::tools
