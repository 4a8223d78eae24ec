/*
 * Checks a box that stretches one whole image over each face, unlike a surface that repeats its
 * texture by size. The tests pass only a position and a size, and expect the door to pick up the
 * fixture's shader and texture by itself. As the vertices are those of the unit box, the size
 * takes effect in the collision shape and, once update() has run, in the model matrix.
 */
#include "scene/door.h"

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

class DoorTest : public test::SceneTest {};

TEST_F(DoorTest, ImageCoversEveryFaceOnceWhateverTheSize)
{
    const std::vector<float> expected = {
        1, 0, 1, 1, 0, 1, 0, 0,  // -z
        0, 0, 1, 0, 1, 1, 0, 1,  // +z
        0, 0, 1, 0, 1, 1, 0, 1,  // +y
        0, 0, 1, 0, 1, 1, 0, 1,  // -y
        1, 1, 1, 0, 0, 0, 0, 1,  // +x
        0, 1, 1, 1, 1, 0, 0, 0,  // -x
    };
    // A cube and a tall, narrow box are held against the same array, so any influence of the size
    // on the coordinates fails one of them.
    for (const glm::vec3& size : {glm::vec3(2, 2, 2), glm::vec3(1, 3, 1)}) {
        Door door(0, 0, 0, size.x, size.y, size.z);
        const std::vector<float> uvs = test::readBuffer<float>(GL_ARRAY_BUFFER, door.buffers.uvBuffer, 48);
        EXPECT_EQ(uvs, expected);
        EXPECT_EQ(door.getShader(), shader) << "the level's lit program";
        EXPECT_EQ(door.getTexture(), texture) << "the door image";
        EXPECT_EQ(test::readBuffer<float>(GL_ARRAY_BUFFER, door.buffers.positionBuffer, 72),
                  std::vector<float>(unitBoxPositions.begin(), unitBoxPositions.end()));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(door.getBoundingBox()[i], unitBoxCorners[i]);
    }
}

TEST_F(DoorTest, BodyCarriesTheContactFlagFromTheStartAndDoesNotBounce)
{
    Door door(-21, 1.5f, -9, 2, 2, 2);
    const btRigidBody* body = door.rigidBody;
    EXPECT_EQ(door.getType(), PhysicalSceneObject::kDoor);
    // Only this bit is tested, since the body carries the static flag beside it.
    EXPECT_TRUE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    EXPECT_TRUE(body->isStaticObject());
    EXPECT_EQ(body->getRestitution(), 0.0f);
    const auto* box = dynamic_cast<const btBoxShape*>(body->getCollisionShape());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(toGlm(box->getHalfExtentsWithMargin()), glm::vec3(1));
    EXPECT_EQ(body->getUserPointer(), &door);

    // Taken before update(), to show that an update neither adds nor clears a flag.
    const int flags = body->getCollisionFlags();
    door.update(0.5);
    EXPECT_EQ(body->getCollisionFlags(), flags);
    EXPECT_EQ(door.modelMatrix, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(-21, 1.5f, -9)), glm::vec3(2)));
}

TEST_F(DoorTest, DoorShowsTheWholeImageOnEachVisibleFace)
{
    Door door(0, 0, 0, 1, 3, 1);
    door.update(0);
    clearFrame();
    look(glm::vec3(2.5f, 2, 3), glm::vec3(0, 0, 0));
    glUseProgram(shader->program);
    door.draw(0);
    glUseProgram(0);
    test::saveArtifactPng("door_1x3x1", 800, 600);

    const glm::mat4 view = glm::lookAt(glm::vec3(2.5f, 2, 3), glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
    int changes = 0;
    bool yellow = false;
    for (int k = 0; k <= 300; ++k) {
        // The front face lies at half the depth, z = 0.5, and y runs just inside its edges at -1.5
        // and 1.5. A column is 1 / 4 = 0.25 wide, so x = 0.125 stays in the middle of one, and
        // rounding to a pixel cannot slip into the next.
        const glm::vec4 clip = projection * view * glm::vec4(0.125f, -1.49f + 2.98f * k / 300.0f, 0.5f, 1);
        const int x = static_cast<int>(400 * (clip.x / clip.w + 1));
        const bool now = pixel(x, static_cast<int>(300 * (clip.y / clip.w + 1))).r > 128;
        changes += k > 0 && now != yellow;
        yellow = now;
    }
    // Each row is 3 / 4 = 0.75 high, so the colour changes at -0.75, 0 and 0.75.
    EXPECT_EQ(changes, 3) << "the image's 4 rows stretched over the 3 units of height";
}

}  // namespace
}  // namespace zenthra::scene
