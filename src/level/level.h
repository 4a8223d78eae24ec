#pragma once

// The level: every long-lived asset and object, created in a fixed order and
// reached through the shared globals (scene/shared_globals.h). The program
// owns them all; releaseLevel frees them in an order that respects who uses
// whom.

// Creates the level in its fixed order: OpenGL state, physics world, scene,
// player, shadow map, assets and every object.
void buildLevel();

// Releases what buildLevel created.
void releaseLevel();
