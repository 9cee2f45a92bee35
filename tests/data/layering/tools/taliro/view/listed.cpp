// A tool file whose include of the player's recording layer is on the list: the layering check lets it be.
#include "recording/panel_text_style.h"
