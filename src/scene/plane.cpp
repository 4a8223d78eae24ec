/*
 * Builds an axis-facing square and the static collision plane behind it in one constructor. The
 * body comes first, then the normal picks a quad and, for three of the directions, a half turn of
 * the model matrix. The frustum box is taken from the same unrotated positions that go into the
 * vertex buffer.
 */
#include "scene/plane.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/box_corners.h"
#include "render/shader.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using physics::toBullet;
using render::createVertexBuffers;
using render::fillBoxCorners;
using render::Texture;

namespace {

// Three quads cover the six directions: each is turned half a circle for the
// direction opposite to its own normal.
struct Quad {
    float positions[12];
    float normals[12];
};

const Quad kFloorQuad = {{10, 0, 10, 10, 0, -10, -10, 0, -10, -10, 0, 10}, {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}};
const Quad kZQuad = {{10, 10, 0, -10, 10, 0, -10, -10, 0, 10, -10, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}};
const Quad kXQuad = {{0, 10, 10, 0, 10, -10, 0, -10, -10, 0, -10, 10}, {-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0}};

// Five repeats over 20 units: once per 4 units, as on the cubes.
const float kUvs[8] = {0, 5, 5, 5, 5, 0, 0, 0};
// Both triangles share the diagonal from vertex 0 to 2 and run counterclockwise seen from the
// normal's side, which face culling relies on.
const GLuint kIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

Plane::Plane(float nx, float ny, float nz, Texture* planeTexture, float x, float y, float z)
    : OwnGeometryObject(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)), kPlane, blinnPhongShader, planeTexture)
{
    const glm::vec3 normal(nx, ny, nz);
    // With plane constant 0 the surface passes through the body's origin, so the position alone
    // places it.
    rigidBody = createBody(new btStaticPlaneShape(toBullet(normal), 0), 0.0f, glm::vec3(x, y, z));
    rigidBody->setRestitution(0.5f);

    // The comparisons below are exact, so components must be exactly 0 or 1 in size; any normal
    // that matches no branch gets the floor quad unturned.
    const Quad* quad = &kFloorQuad;
    const glm::vec3 yAxis(0, 1, 0);
    if (normal == glm::vec3(1, 0, 0)) {
        quad = &kXQuad;
        // Multiplied on the right, the turn acts before the translation: the quad spins in place
        // and its normal goes from (-1, 0, 0) to (1, 0, 0).
        modelMatrix = glm::rotate(modelMatrix, glm::radians(180.0f), yAxis);
    } else if (normal == glm::vec3(-1, 0, 0)) {
        quad = &kXQuad;
    } else if (normal == glm::vec3(0, 0, 1)) {
        quad = &kZQuad;
    } else if (normal == glm::vec3(0, 0, -1)) {
        quad = &kZQuad;
        modelMatrix = glm::rotate(modelMatrix, glm::radians(180.0f), yAxis);
    } else if (normal == glm::vec3(0, -1, 0)) {
        modelMatrix = glm::rotate(modelMatrix, glm::radians(180.0f), glm::vec3(1, 0, 0));
    }
    setGeometry(createVertexBuffers(shader->program, 4, quad->positions, quad->normals, kUvs, 6, kIndices), 6);
    fillCorners(quad->positions);
}

// The quad's own box, before any rotation: the frustum test applies the model
// matrix, rotation included.
void Plane::fillCorners(const float* positions)
{
    // Starting from the first vertex keeps the box tight: the floor quad gives (-10, 0, -10) to
    // (10, 0, 10), with no height.
    glm::vec3 low(positions[0], positions[1], positions[2]);
    glm::vec3 high = low;
    for (int i = 1; i < 4; ++i) {
        const glm::vec3 p(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    fillBoxCorners(low, high, corners);
}

void Plane::onCollision(PhysicalSceneObject* other, double time) { other->onHit(time); }

}  // namespace zenthra::scene
