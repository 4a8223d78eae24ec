#include "scene/cube.h"

#include <btBulletDynamicsCommon.h>

#include "scene/camera.h"

namespace zenthra::scene {

using render::Shader;
using render::Texture;

Cube::Cube(float x, float y, float z, float mass, Shader* cubeShader, Texture* cubeTexture, float sizeX, float sizeY,
           float sizeZ)
    : BoxObject(kCube, glm::vec3(x, y, z), mass, cubeShader, cubeTexture, glm::vec3(sizeX, sizeY, sizeZ),
                0.25f * glm::vec3(sizeX, sizeY, sizeZ))
{
    rigidBody->setRestitution(0.5f);
    savedCollisionFlags = rigidBody->getCollisionFlags();
}

void Cube::update(double dt)
{
    // Every frame, so that the level may make a block lava after building it,
    // and any other change to a plain block's flags is undone.
    const int lavaFlags = rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    rigidBody->setCollisionFlags(isLava ? lavaFlags : savedCollisionFlags);
    BoxObject::update(dt);
}

void Cube::onCollision(PhysicalSceneObject* other, double time)
{
    if (other->getType() == kCamera && isLava)
        static_cast<Camera*>(other)->loseLife(time);
    other->onHit(time);
}

}  // namespace zenthra::scene
