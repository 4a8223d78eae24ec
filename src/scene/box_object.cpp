/*
 * Keeps a drawn box and its collision box the same size. The constructor creates the body and the
 * textured unit box, and update stretches that box to `size` wherever the body stands.
 */
#include "scene/box_object.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/shader.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

using physics::toBullet;
using physics::toGlm;
using render::Shader;
using render::Texture;

BoxObject::BoxObject(int typeTag, glm::vec3 position, float mass, Shader* boxShader, Texture* boxTexture,
                     glm::vec3 boxSize, glm::vec3 tiling)
    : OwnGeometryObject(glm::mat4(1.0f), typeTag, boxShader, boxTexture), size(boxSize)
{
    // Bullet takes half extents: a side of 4 becomes 2 each way from the centre.
    rigidBody = createBody(new btBoxShape(toBullet(size * 0.5f)), mass, position);
    setGeometry(createUnitBoxBuffers(shader->program, unitBoxUvs(tiling.x, tiling.y, tiling.z)),
                static_cast<GLsizei>(unitBoxIndices.size()));
    std::copy(unitBoxCorners.begin(), unitBoxCorners.end(), corners);
}

void BoxObject::update(double)
{
    btTransform transform;
    rigidBody->getMotionState()->getWorldTransform(transform);
    // The scale applies to the vertices before the body's rotation, so `size` is measured along
    // the box's own axes.
    modelMatrix = glm::scale(toGlm(transform), size);
}

}  // namespace zenthra::scene
