/*
 * Checks a textured box in three places: the GL buffers it uploads, the Bullet body it creates,
 * and the picture it draws. Each test builds its own cubes from a position, a mass, the fixture's
 * shader and texture, and a size along x, y and z. The vertices stay those of a unit box, so the
 * size shows up in the texture coordinates, in the collision shape, and in the model matrix. That
 * matrix is the identity until update() has run, which is why the drawing test calls update()
 * before draw().
 */
#include "scene/cube.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/shader.h"
#include "scene/unit_box.h"
#include "tests/support/buffer_readback.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::toGlm;

namespace {

class CubeTest : public test::SceneTest {};

TEST_F(CubeTest, TextureRepeatsOncePerFourUnitsOnEveryFace)
{
    // Three different sizes give three different repeat counts: 8 / 4 = 2, 2 / 4 = 0.5 and 4 / 4 =
    // 1. A face that took its u or v from the wrong axis would therefore show a wrong number.
    Cube cube(0, 0, 0, 0, shader, texture, 8, 2, 4);
    // x spans 2 repeats, y half a repeat, z one.
    const std::vector<float> expected = {
        2, 0,    2, 0.5f, 0, 0.5f, 0, 0,     // -z: u along x, v along y
        0, 0,    2, 0,    2, 0.5f, 0, 0.5f,  // +z
        0, 0,    1, 0,    1, 2,    0, 2,     // +y: u along z, v along x
        0, 0,    1, 0,    1, 2,    0, 2,     // -y
        1, 0.5f, 1, 0,    0, 0,    0, 0.5f,  // +x: u along z, v along y
        0, 0.5f, 1, 0.5f, 1, 0,    0, 0,     // -x
    };
    // 48 floats are 6 faces of 4 vertices with 2 coordinates each. Exact comparison works because
    // 0.5, 1 and 2 have exact float values.
    EXPECT_EQ(test::readBuffer<float>(GL_ARRAY_BUFFER, cube.buffers.uvBuffer, 48), expected);

    // With every side 4 long, each face takes exactly one repeat, so no coordinate may lie between
    // 0 and 1 or beyond them.
    Cube even(0, 0, 0, 0, shader, texture, 4, 4, 4);
    for (float uv : test::readBuffer<float>(GL_ARRAY_BUFFER, even.buffers.uvBuffer, 48))
        EXPECT_TRUE(uv == 0.0f || uv == 1.0f) << uv;
}

TEST_F(CubeTest, BuffersHoldTheUnitBoxAndTheVertexArrayRecordsThem)
{
    Cube cube(0, 0, 0, 0, shader, texture, 1, 2, 3);
    // Sizes in bytes: 24 vertices of 3 floats make 288, 36 indices of 4 bytes make 144, and 24
    // pairs of floats make 192.
    const std::pair<GLuint, GLint> sizes[] = {{cube.buffers.positionBuffer, 288},
                                              {cube.buffers.normalBuffer, 288},
                                              {cube.buffers.indexBuffer, 144},
                                              {cube.buffers.uvBuffer, 192}};
    for (const auto& [buffer, bytes] : sizes) {
        GLint size = 0;
        // The index buffer is bound here as an array buffer too. Its size reads the same, and the
        // element binding of the current vertex array is left alone.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, bytes);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const std::vector<float> positions = test::readBuffer<float>(GL_ARRAY_BUFFER, cube.buffers.positionBuffer, 72);
    const std::vector<float> normals = test::readBuffer<float>(GL_ARRAY_BUFFER, cube.buffers.normalBuffer, 72);
    const std::vector<GLuint> indices = test::readBuffer<GLuint>(GL_ELEMENT_ARRAY_BUFFER, cube.buffers.indexBuffer, 36);
    // Every vertex lies on its face, and every triangle turns counter-clockwise seen from outside.
    for (int v = 0; v < 24; ++v) {
        const glm::vec3 p(positions[3 * v], positions[3 * v + 1], positions[3 * v + 2]);
        const glm::vec3 n(normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]);
        // With a unit normal along an axis, the product picks out the distance from the centre to
        // the face: (0.5, -0.5, 0.5) with normal (0, 0, 1) gives 0.5. A vertex on the opposite
        // face would give -0.5.
        EXPECT_EQ(glm::dot(p, n), 0.5f) << v;
        EXPECT_EQ(glm::abs(p), glm::vec3(0.5f)) << v;
    }
    for (int t = 0; t < 12; ++t) {
        glm::vec3 corner[3];
        for (int k = 0; k < 3; ++k) {
            const GLuint i = indices[3 * t + k];
            // Faces own four vertices and two triangles each, in the same order. Triangle 5
            // belongs to face 5 / 2 = 2 and may use only vertices 8 to 11.
            EXPECT_EQ(i / 4, static_cast<GLuint>(t / 2)) << "triangle " << t << " leaves its face";
            corner[k] = glm::vec3(positions[3 * i], positions[3 * i + 1], positions[3 * i + 2]);
        }
        const GLuint first = indices[3 * t];
        const glm::vec3 n(normals[3 * first], normals[3 * first + 1], normals[3 * first + 2]);
        // The cross product of two edges points towards the side from which the corners run
        // counter-clockwise, so it must agree with the face's normal. A triangle without area
        // gives 0 and fails as well.
        EXPECT_GT(glm::dot(glm::cross(corner[1] - corner[0], corner[2] - corner[0]), n), 0.0f) << t;
    }

    // The attribute and element bindings queried below are state of the vertex array, so it has to
    // stay bound until the last of them is read.
    glBindVertexArray(cube.buffers.vertexArray);
    const GLuint expected[] = {cube.buffers.positionBuffer, cube.buffers.normalBuffer, cube.buffers.uvBuffer};
    for (GLuint location = 0; location < 3; ++location) {
        GLint enabled = 0, buffer = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        EXPECT_TRUE(enabled) << location;
        EXPECT_EQ(static_cast<GLuint>(buffer), expected[location]) << location;
    }
    GLint elements = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elements);
    EXPECT_EQ(static_cast<GLuint>(elements), cube.buffers.indexBuffer);
    glBindVertexArray(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cube.getBoundingBox()[i], unitBoxCorners[i]) << i;
}

TEST_F(CubeTest, BodyIsAStaticBoxOfTheCubesSizeThatBounces)
{
    Cube cube(1, 2, 3, 0, shader, texture, 8, 2, 4);
    const btRigidBody* body = cube.rigidBody;
    const auto* box = dynamic_cast<const btBoxShape*>(body->getCollisionShape());
    // The pointer is used on the next line, so a body of another shape has to end the test here.
    ASSERT_NE(box, nullptr);
    // Bullet takes half extents, so 8 x 2 x 4 becomes 4, 1, 2. The stored box is shrunk by the
    // collision margin, and this getter adds it back.
    EXPECT_EQ(toGlm(box->getHalfExtentsWithMargin()), glm::vec3(4, 1, 2));
    EXPECT_EQ(toGlm(body->getWorldTransform().getOrigin()), glm::vec3(1, 2, 3));
    EXPECT_EQ(body->getRestitution(), 0.5f);
    EXPECT_EQ(body->getFriction(), 0.5f);
    EXPECT_EQ(body->getUserPointer(), &cube);
    // Mass 0 makes the body static. Comparing the whole value also shows that no other flag was
    // saved.
    EXPECT_EQ(cube.savedCollisionFlags, btCollisionObject::CF_STATIC_OBJECT);
    EXPECT_EQ(cube.getType(), PhysicalSceneObject::kCube);
    EXPECT_EQ(cube.modelMatrix, glm::mat4(1.0f)) << "a unit box at the origin until the first update";

    // A mass of 2 gives the inverse 1 / 2 = 0.5. The inertia must not be zero, because Bullet
    // would then not let contacts turn the box.
    Cube falling(0, 10, 0, 2.0f, shader, texture, 1, 1, 1);
    EXPECT_EQ(falling.rigidBody->getInvMass(), 0.5f);
    EXPECT_GT(falling.rigidBody->getLocalInertia().x(), 0.0f);
}

TEST_F(CubeTest, UpdateScalesTheUnitBoxOntoTheBodyAndKeepsTheFlagOnLavaOnly)
{
    Cube cube(1, 2, 3, 0, shader, texture, 8, 2, 4);
    cube.update(1.0 / 60.0);
    // The scale applies to a vertex first and the translation after it: corner (0.5, 0.5, 0.5)
    // becomes (4, 1, 2) and ends at (5, 3, 5).
    const glm::mat4 expected = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), glm::vec3(8, 2, 4));
    EXPECT_EQ(cube.modelMatrix, expected);
    EXPECT_FALSE(cube.rigidBody->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);

    // isLava reaches the body only through update(), so each change is followed by one before the
    // flags are read.
    cube.isLava = true;
    cube.update(1.0 / 60.0);
    EXPECT_EQ(cube.rigidBody->getCollisionFlags(),
              btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    cube.isLava = false;
    cube.update(1.0 / 60.0);
    EXPECT_EQ(cube.rigidBody->getCollisionFlags(), cube.savedCollisionFlags);
}

// A block of 8 x 2 x 4 seen from the front-right-above: 8 cells across the
// front (two repeats of the 4-cell checker), 2 up, 4 along the side.
TEST_F(CubeTest, BlockShowsTheTextureTiledByItsSize)
{
    Cube block(0, 0, 0, 0, shader, texture, 8, 2, 4);
    block.update(0);
    clearFrame();
    look(glm::vec3(7, 6, 9), glm::vec3(0, 0, 0));
    glUseProgram(shader->program);
    block.draw(0);
    glUseProgram(0);
    test::saveArtifactPng("cube_8x2x4", 800, 600);

    // Count cells along the front face's bottom edge row, half a cell up.
    const glm::mat4 view = glm::lookAt(glm::vec3(7, 6, 9), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
    // Divides by w and maps the range -1 to 1 onto the 800 x 600 window: 0 becomes 400 across and
    // 300 up, counted from the lower left as GL does.
    auto screen = [&](const glm::vec3& p) {
        const glm::vec4 clip = projection * view * glm::vec4(p, 1);
        return glm::vec2(400.0f * (clip.x / clip.w + 1.0f), 300.0f * (clip.y / clip.w + 1.0f));
    };
    int changes = 0;
    bool yellow = false;
    for (int k = 0; k <= 400; ++k) {
        const glm::vec2 at = screen(glm::vec3(-3.98f + 7.96f * k / 400.0f, -0.75f, 1.0f));
        const bool now = pixel(static_cast<int>(at.x), static_cast<int>(at.y)).r > 128;
        // The first sample has no predecessor, so k > 0 keeps it from counting as a change.
        changes += k > 0 && now != yellow;
        yellow = now;
    }
    EXPECT_EQ(changes, 7) << "8 cells across the front";
    changes = 0;
    for (int k = 0; k <= 200; ++k) {
        const glm::vec2 at = screen(glm::vec3(3.75f, -0.98f + 1.96f * k / 200.0f, 1.0f));
        const bool now = pixel(static_cast<int>(at.x), static_cast<int>(at.y)).r > 128;
        // The colour left over from the first loop is not compared either, again because of k > 0.
        changes += k > 0 && now != yellow;
        yellow = now;
    }
    EXPECT_EQ(changes, 1) << "2 cells up the front";
}

}  // namespace
}  // namespace zenthra::scene
