/*
 * Supplies pack's frames from picture files or from the code-drawn demo, behind one lookup by
 * index. open() settles everything first: the demo flag, the file list, whether a JPEG is among
 * the files, and the pointer positions. After that read() changes no member, so calls for
 * different frames need no lock.
 */
#include "taliro/pack/frame_sequence.h"

#include <algorithm>

#include "taliro/pack/demo_animation.h"
#include "taliro/pack/frame_files.h"
#include "taliro/pack/pointer_list.h"

namespace taliro::tools {

Result<std::unique_ptr<FrameSequence>> FrameSequence::open(const PackOptions& options,
                                                           const std::function<bool()>& stopRequested) {
  auto sequence = std::make_unique<FrameSequence>();
  sequence->demo_ = options.demo;
  if (options.demo) return sequence;
  auto files = listFrameFiles(options.inputs);
  if (!files) return files.error();
  sequence->files_ = std::move(*files);
  // Judged by each file's first bytes, so a JPEG named .png counts too; a single one makes the
  // whole sequence lossy.
  sequence->lossyPictures_ = std::any_of(sequence->files_.begin(), sequence->files_.end(), isJpegFile);
  if (!options.pointersPath) {
    sequence->pointers_ = {options.pointer.value_or(core::PointerPosition{})};
    return sequence;
  }
  auto pointers = readPointerList(*options.pointersPath, stopRequested);
  if (!pointers) return pointers.error();
  // pointer() indexes the list by frame without a bounds check, so a list of another length has to
  // stop here.
  if (pointers->size() != sequence->files_.size()) {
    return makeError("--pointers: " + *options.pointersPath + " holds " + std::to_string(pointers->size()) +
                     " positions for " + std::to_string(sequence->files_.size()) +
                     " frames; give one per frame");
  }
  sequence->pointers_ = std::move(*pointers);
  return sequence;
}

std::size_t FrameSequence::count() const {
  return demo_ ? demoFrameCount : files_.size();
}

Result<std::optional<SuppliedFrame>> FrameSequence::read(std::size_t index) {
  // The empty optional marks the end: of 50 demo frames, index 49 is the last and index 50 gives
  // nullopt.
  if (index >= count()) return std::optional<SuppliedFrame>();
  auto image = demo_ ? Result<RgbImage>(demoFrame(static_cast<int>(index))) : readFrameFile(files_[index]);
  if (!image) return image.error();
  return std::optional<SuppliedFrame>(SuppliedFrame{std::move(*image), pointer(index)});
}

core::PointerPosition FrameSequence::pointer(std::size_t index) const {
  if (demo_) return demoPointer(static_cast<int>(index));
  return pointers_.size() == 1 ? pointers_[0] : pointers_[index];
}

std::string FrameSequence::name(std::size_t index) const {
  return demo_ ? "demo frame " + std::to_string(index + 1) : files_[index];
}

}  // namespace taliro::tools
