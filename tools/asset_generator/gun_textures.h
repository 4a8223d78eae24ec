#pragma once

#include <glm/glm.hpp>

#include "canvas.h"
#include "color_cues.h"

// The four gun skins, one per shot colour, in the layout of gun_atlas.h.
namespace gun_textures {

// `cue` patterns the receiver's panels, so the gun tells its colour without hue.
Canvas skin(glm::vec3 paint, color_cues::Cue cue);

}  // namespace gun_textures
