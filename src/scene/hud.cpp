#include "scene/hud.h"

#include "render/mesh.h"

namespace zenthra::scene {

HUD::HUD(Mesh* dotMesh) : SceneObject(glm::mat4(1.0f), dotMesh) {}

void HUD::update(double) {}

Texture* HUD::getTexture() { return nullptr; }

Shader* HUD::getShader() { return mesh->getShader(); }

}  // namespace zenthra::scene
