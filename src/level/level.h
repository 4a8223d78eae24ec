#pragma once

namespace zenthra::level {

// The level: every long-lived asset and object, created in a fixed order and
// reached through the shared globals (scene/shared_globals.h). The program
// owns them all; releaseLevel frees them in an order that respects who uses
// whom.

// Reads every model file the level imports and starts its check in a process
// of its own (render/model_library.h), and returns at once: called first
// thing, the checks run while the window, the sound and the textures come up.
// buildLevel starts those not yet started.
void startModelChecks();

// Creates the level in its fixed order: OpenGL state, physics world, scene,
// player, shadow map, assets and every object.
void buildLevel();

// Releases what buildLevel created; the next level reads its models afresh.
void releaseLevel();

// The level as buildLevel left it, for another game in the same process: the
// objects, the player, the shadow map and the physics world are made afresh,
// while the textures, programs, meshes and the Scene with its screens are
// the ones loaded before. Loading them again would give the driver nothing
// new to hold, and each time a little more memory.
void rebuildLevel();

}  // namespace zenthra::level
