#pragma once

#include "canvas.h"

// Textures of the enemy robot's eyes and of the duck that spins above it.
namespace character_textures {

// "eve/eve_eyes_04.png": one glowing eye on a dark screen; the enemy's colour tints it.
Canvas robotEye();
// "duck.png": feathers on the left half, beak top right, eye bottom right
// (the duck model maps its parts into these regions).
Canvas duck();

}  // namespace character_textures
