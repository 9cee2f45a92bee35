// A tool file that includes the player's form runtime, which its links reach but no tool may include: the
// layering check must reject it.
#include "runtime/draw_panel.h"
