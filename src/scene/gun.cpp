/*
 * Wraps the shared gun mesh, so a texture set here shows wherever that mesh is drawn; gunNormalMap
 * is read once, at construction.
 */
#include "scene/gun.h"

#include "render/mesh.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using render::Texture;

Gun::Gun(glm::mat4& placement) : SceneObject(placement, gunMesh), normalMap(gunNormalMap) {}

void Gun::setTexture(Texture* colorTexture) { mesh->setTexture(colorTexture); }

Texture* Gun::getNormalMap() { return normalMap; }

}  // namespace zenthra::scene
