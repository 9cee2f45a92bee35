// A tool file whose include of the player's recording layer is on the list: the layering check lets it be.
#include "recording/recording_model.h"
