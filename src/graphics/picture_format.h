#pragma once
// Recognising picture data by its leading bytes, and decoding it with the matching decoder.
#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/picture.h"
#include "graphics/picture_window.h"
#include "platform/result.h"

namespace taliro::graphics {

enum class PictureFormat { none, bmp, jpeg, ico, cur, gif, pcx8, pcx1 };

// The format named by the first six bytes; none for shorter data or leading bytes of no known format.
PictureFormat sniffPictureFormat(std::span<const std::uint8_t> data);

// Decodes data of any recognised format; an error for unrecognised or undecodable data.
Result<Picture> decodePicture(std::span<const std::uint8_t> data);
// The window's part of what decodePicture gives, with the whole picture's shape: the same pixels there,
// and the same error whatever the window. It costs the window's pixels and the data, not the picture's
// pixels (PictureWindow::none() checks the data alone).
Result<ClippedPicture> decodePicture(std::span<const std::uint8_t> data, const PictureWindow& window);

// The shape decodePicture gives, or its error. JPEG data is read only as far as its header (data broken
// further on is found when it is decoded); every other format is decoded without pixels.
Result<PictureShape> probePicture(std::span<const std::uint8_t> data);

inline std::span<const std::uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace taliro::graphics
