#pragma once
// The preset sizes of the pop-up menu: the main window's OUTER size, frame and caption included.
namespace taliro::playback {

struct WindowPreset {
  int width;
  int height;
};

inline constexpr WindowPreset preset800x600{800, 600};
inline constexpr WindowPreset preset1280x800{1280, 800};
inline constexpr WindowPreset preset1600x900{1600, 900};

// Width first, then height: each write resizes at once and lays the view out again.
void applyWindowPreset(int width, int height);

}  // namespace taliro::playback
