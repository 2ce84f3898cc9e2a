#pragma once

#include "PngWriter.h"

// The game's icon: the racked table seen from straight above, its long axis along the icon's diagonal
// with the baulk end at the bottom left, on a transparent background. The balls stand where a new
// frame racks them, drawn larger than life so that they still show at menu-icon sizes.
RgbaPicture paintRackedTableIcon(int size);
