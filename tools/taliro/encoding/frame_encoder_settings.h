#pragma once
// How the encoder pipeline stores tiles: the JPEG quality of tiles stored lossy, whether only lossless
// formats may be used, and how large a difference makes a tile count as changed.
namespace taliro::tools {

inline constexpr int defaultJpegQuality = 85;

// For pictures that come out of a lossy codec (JPEG files, video frames): a tile counts as changed
// only where some 16x16 block of it differs by more than this mean absolute difference per channel,
// in levels of 0 to 255. Codec noise stays under it; a blinking text cursor does not.
inline constexpr double lossyInputChangeThreshold = 3.0;

struct FrameEncoderSettings {
  int quality = defaultJpegQuality;
  // Only lossless formats: every shown pixel equals its source pixel.
  bool lossless = false;
  // 0: any change of any pixel counts (screen capture, PNG); otherwise as lossyInputChangeThreshold.
  double changeThreshold = 0;
};

}  // namespace taliro::tools
