#include "scene/cube.h"

#include <algorithm>
#include <iostream>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/gl_helpers.h"
#include "render/shader.h"
#include "scene/camera.h"
#include "scene/unit_box.h"

namespace zenthra::scene {

Cube::Cube(float x, float y, float z, float mass, Shader* cubeShader, Texture* cubeTexture, float sizeX,
           float sizeY, float sizeZ)
    : PhysicalSceneObject(glm::mat4(1.0f), nullptr, kCube),
      shader(cubeShader),
      texture(cubeTexture),
      size(sizeX, sizeY, sizeZ)
{
    rigidBody = createBody(new btBoxShape(toBullet(size * 0.5f)), mass, glm::vec3(x, y, z));
    rigidBody->setRestitution(0.5f);
    savedCollisionFlags = rigidBody->getCollisionFlags();

    const glm::vec3 tiling = 0.25f * size;
    const UnitBoxBuffers box = createUnitBoxBuffers(shader->program, unitBoxUvs(tiling.x, tiling.y, tiling.z));
    vertexArray = box.vertexArray;
    positionBuffer = box.positionBuffer;
    normalBuffer = box.normalBuffer;
    indexBuffer = box.indexBuffer;
    uvBuffer = box.uvBuffer;
    std::copy(unitBoxCorners.begin(), unitBoxCorners.end(), corners);
}

Cube::~Cube()
{
    const GLuint buffers[] = {positionBuffer, indexBuffer, normalBuffer, uvBuffer};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void Cube::update(double)
{
    // Every frame, so that the level may make a block lava after building it,
    // and any other change to a plain block's flags is undone.
    const int lavaFlags = rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    rigidBody->setCollisionFlags(isLava ? lavaFlags : savedCollisionFlags);
    btTransform transform;
    rigidBody->getMotionState()->getWorldTransform(transform);
    modelMatrix = glm::scale(toGlm(transform), size);
}

void Cube::draw(GLuint program)
{
    drawOwnGeometry(program, shader, texture, modelMatrix, vertexArray, static_cast<GLsizei>(unitBoxIndices.size()));
}

Texture* Cube::getTexture() { return texture; }

Shader* Cube::getShader() { return shader; }

glm::vec4* Cube::getBoundingBox() { return corners; }

void Cube::onCollision(PhysicalSceneObject* other, double time)
{
    // The player's hitTime guards lava and enemies alike: one life per 2 s.
    if (other->getType() == kCamera && isLava) {
        auto* player = static_cast<Camera*>(other);
        if (time - player->hitTime > 2.0) {
            --player->lives;
            std::cout << (player->lives <= 0 ? "-You died!-" : "-Lost one live!-") << std::endl;
            player->hitTime = time;
        }
    }
    other->onHit(time);
}

void Cube::onHit(double) {}

}  // namespace zenthra::scene
