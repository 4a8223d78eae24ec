#pragma once

#include "canvas.h"

// The picture desktops show for the game in their menus and task bars.
namespace icon {

// A square picture `size` pixels wide: the aiming dot in a ring and one
// shot of each colour, each with its colour-blind cue.
Canvas appIcon(int size);

}  // namespace icon
