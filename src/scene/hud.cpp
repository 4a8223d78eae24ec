/*
 * Gives the dot mesh an identity placement and reports no texture.
 */
#include "scene/hud.h"

#include "render/mesh.h"

namespace zenthra::scene {

using render::Texture;

HUD::HUD(Mesh* dotMesh) : SceneObject(glm::mat4(1.0f), dotMesh) {}

Texture* HUD::getTexture() { return nullptr; }

}  // namespace zenthra::scene
