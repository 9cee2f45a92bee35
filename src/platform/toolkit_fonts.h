#pragma once
namespace taliro::platform {

// Gives the toolkit's widget fonts a CJK face found through fontconfig, so Chinese captions do not show
// as boxes, and a light window background. Called once before the first window.
void prepareToolkit();

}  // namespace taliro::platform
