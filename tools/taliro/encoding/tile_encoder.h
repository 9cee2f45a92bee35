#pragma once
// One tile of a frame as the smallest picture that meets the settings: GIF or run-length BMP for tiles
// of at most 256 colours (lossless), otherwise JPEG at the asked quality, with every colour sample kept
// for text-like tiles and halved for photo-like ones, or a plain BMP when only lossless formats may be
// used. Given the frame as last stored, a tile may instead be stored as the part that changed, a GIF
// whose unchanged pixels are transparent, drawn over what the player shows. Whatever is kept holds no
// separator and does not end in a byte that would let a following separator match early.
#include <string>

#include "platform/result.h"
#include "taliro/encoding/frame_encoder_settings.h"
#include "taliro/encoding/frame_view.h"

namespace taliro::tools {

// previous: the last stored frame, for exact input only (a difference must be a change).
Result<std::string> encodeTile(const FrameView& frame, PixelRect rect, const FrameEncoderSettings& settings,
                               const FrameView* previous = nullptr);

}  // namespace taliro::tools
