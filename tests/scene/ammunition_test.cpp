/*
 * Checks a shot from its construction through the update of its model matrix to its removal from
 * the physics world after a hit. The fixture supplies the shared mesh that the shots draw with, so
 * it must exist before a shot is made and outlive it.
 */
#include "scene/ammunition.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/mesh.h"
#include "scene/shared_globals.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::toGlm;

namespace {

class AmmunitionTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Needs the shader and texture that the base SetUp prepares, so it comes after that call.
        ammunitionMesh = new Mesh(writeModel("ball"), shader, texture, 0);
    }
    void TearDown() override
    {
        delete ammunitionMesh;
        // The pointer is shared beyond this fixture; cleared, it cannot lead a later test to the
        // deleted mesh.
        ammunitionMesh = nullptr;
        SceneTest::TearDown();
    }
};

TEST_F(AmmunitionTest, ShotIsABouncingFlaggedSphereOneAndAThirdTimesItsDrawnSize)
{
    Ammunition shot(0.1f, 1, 2, 3);
    EXPECT_EQ(shot.getType(), PhysicalSceneObject::kAmmunition);
    EXPECT_EQ(shot.radius, 0.1f);
    EXPECT_EQ(shot.colorTime, 0.0);
    EXPECT_EQ(shot.color, glm::vec3(1));
    EXPECT_EQ(shot.getMesh(), ammunitionMesh);
    EXPECT_EQ(shot.getShader(), shader);
    EXPECT_EQ(shot.getTexture(), texture);
    EXPECT_EQ(shot.getBoundingBox(), ammunitionMesh->boundingBox);
    const btRigidBody* body = shot.rigidBody;
    const auto* sphere = dynamic_cast<const btSphereShape*>(body->getCollisionShape());
    ASSERT_NE(sphere, nullptr);
    // The product is formed in double and rounded to float once, which is why exact comparison
    // works. The body is 1.3 times as large as the drawn radius: 0.13 for 0.1.
    EXPECT_EQ(sphere->getRadius(), static_cast<float>(1.3 * static_cast<double>(0.1f)));
    EXPECT_EQ(sphere->getRadius(), 0.13f);
    EXPECT_EQ(body->getInvMass(), 1.0f);
    EXPECT_EQ(body->getRestitution(), 0.5f);
    EXPECT_TRUE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    EXPECT_EQ(toGlm(body->getWorldTransform().getOrigin()), glm::vec3(1, 2, 3));
    EXPECT_EQ(body->getUserPointer(), &shot);
}

TEST_F(AmmunitionTest, UpdateScalesTheModelByTheRadiusOnTheBody)
{
    Ammunition shot(0.1f, 1, 2, 3);
    shot.update(0.25);
    // The scale is the plain radius of 0.1, not the sphere's 0.13.
    EXPECT_EQ(shot.modelMatrix, glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), glm::vec3(0.1f)));
}

TEST_F(AmmunitionTest, OnHitSpendsTheShotWhateverTheTime)
{
    Ammunition shot(0.1f, 0, 0, 0);
    shot.onHit(0.0);
    EXPECT_TRUE(shot.removeFlag);
    // onHit only sets the flag; the body leaves the world in the next frame, while the shot object
    // itself lives on until the end of the test.
    world.frame({&shot});
    EXPECT_FALSE(world.contains(shot.rigidBody));
}

}  // namespace
}  // namespace zenthra::scene
