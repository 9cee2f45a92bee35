#pragma once
// The pointer as a PipeWire stream reports it beside each frame (the cursor metadata a portal in
// metadata cursor mode asks for), turned into the recording's pointer position.
#include <cstddef>
#include <optional>
#include <span>

#include "core/pointer_position.h"
#include "taliro/encoding/frame_view.h"
#include "taliro/rgb_image.h"

namespace taliro::tools::capture {

// The pointer from one buffer's cursor metadata, relative to the recorded area (a --region crops the
// stream; crop is that area in stream pixels). None when the metadata says nothing new (cursor id 0) or
// is too short to hold the position: the pointer then stays where it was.
std::optional<core::PointerPosition> pointerFromCursorMeta(std::span<const std::byte> meta, const PixelRect& crop);

}  // namespace taliro::tools::capture
