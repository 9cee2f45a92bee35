#pragma once
// Which cursor mode to ask the screencast portal for. The recording stores the pointer as a position
// per frame, drawn by the player, so the pointer must not also be burned into the picture: metadata
// (the position beside each frame) where the portal offers it, else hidden, and then the recording
// cannot follow the pointer, which the recorder says.
#include <cstdint>
#include <optional>
#include <string>

namespace taliro::tools::capture {

// The portal's AvailableCursorModes bits.
inline constexpr std::uint32_t cursorModeHidden = 1;
inline constexpr std::uint32_t cursorModeEmbedded = 2;  // never asked for: it burns the pointer in
inline constexpr std::uint32_t cursorModeMetadata = 4;

struct CursorModeChoice {
  std::optional<std::uint32_t> mode;  // none: no cursor_mode is sent
  std::string notice;                 // empty when the pointer is recorded
};

CursorModeChoice chooseCursorMode(std::uint32_t availableModes);

}  // namespace taliro::tools::capture
