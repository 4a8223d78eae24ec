#pragma once

#include <vector>

#include "canvas.h"

// Tangent-space normal maps made from height fields: red along +u, green
// along +v (up the picture), blue out of the surface.
namespace normal_maps {

// `heights` holds size x size values, row 0 at the top of the picture; the
// field wraps around at its edges so the map tiles.
Canvas fromHeights(const std::vector<float>& heights, int size, float strength);

Canvas gunDetail();  // "cylinder_normal.tga", in the gun atlas layout
Canvas softBumps();  // "normal.jpg", a tiling hammered-metal relief

}  // namespace normal_maps
