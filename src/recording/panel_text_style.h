#pragma once
// The text settings the draw panel 画板1 starts with, in the form the compositor takes them, for whoever
// composes frames on a picture of its own exactly as the player's panel would.
#include "core/frame_steps.h"

namespace taliro::recording {

core::TextStyle initialPanelTextStyle(int dotsPerInch);

}  // namespace taliro::recording
