#pragma once

#include "canvas.h"

class TextRenderer;

// The level's surface textures. Every one that repeats on walls, floors and
// blocks tiles seamlessly: blocks and planes repeat them once per 4 world units.
namespace surface_textures {

Canvas floorTiles();                  // "wall9.jpg": floors, ceilings and floor blocks
Canvas stoneWall();                   // "wall6.jpg": walls and wall blocks
Canvas hullPlates();                  // "hull08.jpg": the toon-shaded stepping blocks
Canvas lava();                        // "lava.jpg": the lava pool
Canvas paintPanels();                 // "wall4_n.jpg": the block shots can paint, so it is light
Canvas lightPanels();                 // "light.jpg": near white, tinted by the object colour
Canvas exitDoor(TextRenderer& text);  // "door.jpg": stretched once over each face of the door

}  // namespace surface_textures
