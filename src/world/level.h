#pragma once

namespace zenthra {

// Creates the level in its fixed order: OpenGL state, input state, physics
// world, scene, player, shadow map, assets and every object.
void buildLevel();

// Releases what buildLevel created.
void releaseLevel();

}  // namespace zenthra
