#pragma once
// The demo recording, drawn by code: a still desktop with a few moving shapes, so each frame after the
// first changes only some tiles, and a pointer that travels across it.
#include <cstdint>
#include <string_view>

#include "core/pointer_position.h"
#include "taliro/rgb_image.h"

namespace taliro::tools {

inline constexpr std::int32_t demoWidth = 800;
inline constexpr std::int32_t demoHeight = 600;
inline constexpr int demoFrameCount = 50;
inline constexpr int demoFramesPerSecond = 10;
inline constexpr std::string_view demoTitle = "Taliro 演示";  // UTF-8, like command-line texts
inline constexpr std::string_view demoCaption = "Taliro 演示：由代码绘制的动画";

// Frame index runs from 0 to demoFrameCount - 1.
RgbImage demoFrame(int index);
core::PointerPosition demoPointer(int index);

}  // namespace taliro::tools
