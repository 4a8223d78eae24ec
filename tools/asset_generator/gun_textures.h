#pragma once

#include <glm/glm.hpp>

#include "canvas.h"

// The four gun skins, one per shot colour, in the layout of gun_atlas.h.
namespace gun_textures {

Canvas skin(glm::vec3 paint);

}  // namespace gun_textures
