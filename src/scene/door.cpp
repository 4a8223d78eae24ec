#include "scene/door.h"

#include <algorithm>
#include <iostream>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/gl_helpers.h"
#include "render/shader.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/shared_globals.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

Door::Door(float x, float y, float z, float sizeX, float sizeY, float sizeZ)
    : PhysicalSceneObject(glm::mat4(1.0f), nullptr, kDoor),
      shader(blinnPhongShader),
      texture(doorTexture),
      size(sizeX, sizeY, sizeZ)
{
    rigidBody = createBody(new btBoxShape(toBullet(size * 0.5f)), 0.0f, glm::vec3(x, y, z));
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

    const UnitBoxBuffers box = createUnitBoxBuffers(shader->program, unitBoxUvs(1, 1, 1));
    vertexArray = box.vertexArray;
    positionBuffer = box.positionBuffer;
    normalBuffer = box.normalBuffer;
    indexBuffer = box.indexBuffer;
    uvBuffer = box.uvBuffer;
    std::copy(unitBoxCorners.begin(), unitBoxCorners.end(), corners);
}

Door::~Door()
{
    const GLuint buffers[] = {positionBuffer, indexBuffer, normalBuffer, uvBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void Door::update(double)
{
    btTransform transform;
    rigidBody->getMotionState()->getWorldTransform(transform);
    modelMatrix = glm::scale(toGlm(transform), size);
}

void Door::draw(GLuint program)
{
    drawOwnGeometry(program, shader, texture, modelMatrix, vertexArray, static_cast<GLsizei>(unitBoxIndices.size()));
}

Texture* Door::getTexture() { return texture; }

Shader* Door::getShader() { return shader; }

glm::vec4* Door::getBoundingBox() { return corners; }

void Door::onCollision(PhysicalSceneObject* other, double time)
{
    if (other->getType() == kCamera) {
        auto* player = static_cast<Camera*>(other);
        if (time - player->doorContactTime > 2.0) {
            if (enemyCount < 1)
                player->reachedExit = true;
            else
                std::cout << "-There are still Enemies left!-" << std::endl;
            player->doorContactTime = time;
        }
    }
    other->onHit(time);
}

void Door::onHit(double) {}

}  // namespace zenthra::scene
