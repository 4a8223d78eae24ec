/*
 * Checks the player's camera, which is at once a physics body, an eye with view and projection
 * matrices, and the keeper of lives and ammunition. The angles feed updateLookVectors, which sets
 * direction, right and up; a world frame then moves the body, and the camera's position, view and
 * frustum follow from it. Tests that run frames therefore call updateLookVectors first. Several
 * expected numbers depend on the capsule's size, 0.5 in radius and 0.3 in half height, and on the
 * eye sitting 0.3 above its centre.
 */
#include "scene/camera.h"

#include <memory>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "physics/bullet_convert.h"
#include "platform/screen_size.h"
#include "scene/game_colors.h"
#include "scene/plane.h"
#include "tests/support/scene_test.h"
#include "tests/support/test_world.h"

namespace zenthra {

using physics::toGlm;
using platform::screenHeight;
using platform::screenWidth;
using scene::kBlue;
using scene::kGreen;
using scene::kRed;
using scene::kWhite;

namespace {

class CameraTest : public ::testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(CameraTest, StartsWithThreeLivesFiveBlueShotsAndItsSpawnPoint)
{
    Camera camera(glm::vec3(5, 0, -5));
    EXPECT_EQ(camera.getType(), scene::PhysicalSceneObject::kCamera);
    EXPECT_EQ(camera.lives, 3);
    EXPECT_EQ(camera.redAmmo, 0);
    EXPECT_EQ(camera.blueAmmo, 5);
    EXPECT_EQ(camera.greenAmmo, 0);
    EXPECT_FALSE(camera.reachedExit);
    EXPECT_EQ(camera.hitTime, 0.0);
    EXPECT_EQ(camera.doorContactTime, 0.0);
    EXPECT_EQ(camera.spawnPoint, glm::vec3(5, 0, -5));
    EXPECT_EQ(camera.position, glm::vec3(5, 0, -5));
    // The game's rounded value, not pi itself, so the camera starts very slightly off the negative
    // z axis.
    EXPECT_EQ(camera.horizontalAngle, 3.14f);
    EXPECT_EQ(camera.verticalAngle, 0.0f);
    EXPECT_EQ(camera.direction, glm::vec3(0));
    EXPECT_EQ(camera.mesh, nullptr);
    EXPECT_EQ(camera.getTexture(), nullptr);
    EXPECT_EQ(camera.getShader(), nullptr);
    // Both frustum matrices stay at identity until the first update copies the camera's own into
    // them.
    EXPECT_EQ(camera.frustum->projection, glm::mat4(1.0f));
    EXPECT_EQ(camera.frustum->view, glm::mat4(1.0f));
    EXPECT_EQ(camera.rigidBody->getUserPointer(), &camera);
    EXPECT_TRUE(world.contains(camera.rigidBody));
}

TEST_F(CameraTest, ProjectionIsSixtyDegreesWithTheScreensAspectFromNearPointOneToForty)
{
    // The screen size is shared state that the constructor reads, so it is set before the camera
    // is made and put back to 800 by 600 straight after. An aspect of exactly 2 keeps the expected
    // numbers simple.
    screenWidth = 1024;
    screenHeight = 512;
    Camera camera(glm::vec3(0));
    screenWidth = 800;
    screenHeight = 600;
    const glm::mat4& p = camera.projectionMatrix;
    // Half the height of the near plane: tan(30°) * 0.1 = 0.0577. Vertically this gives 0.1 /
    // 0.0577 = 1.732, and half of that, 0.866, horizontally.
    const float t = std::tan(glm::radians(30.0f)) * 0.1f;
    EXPECT_NEAR(p[0][0], 0.1f / (t * 2.0f), 1e-5f);
    EXPECT_NEAR(p[1][1], 0.1f / t, 1e-5f);
    EXPECT_NEAR(p[1][1], 1.7320508f, 1e-5f);
    // With near 0.1 and far 40 this is -(40 + 0.1) / (40 - 0.1) = -40.1 / 39.9, and the entry at
    // [3][2] is -2 * 40 * 0.1 / 39.9 = -0.2005.
    EXPECT_NEAR(p[2][2], -1.0050125f, 1e-6f);
    EXPECT_EQ(p[2][3], -1.0f);
    EXPECT_NEAR(p[3][2], -0.2005013f, 1e-6f);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            if (!(column == row && column < 3) && !(column == 2 && row == 3) && !(column == 3 && row == 2)) {
                EXPECT_EQ(p[column][row], 0.0f) << column << "," << row;
            }
}

TEST_F(CameraTest, CapsuleNeverTurnsNeverSleepsAndSlidesWithoutFriction)
{
    Camera camera(glm::vec3(0));
    const btRigidBody* body = camera.rigidBody;
    const auto* capsule = dynamic_cast<const btCapsuleShape*>(body->getCollisionShape());
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->getRadius(), 0.5f);
    // The half height covers only the straight part. With the round ends the capsule is 2 * (0.3 +
    // 0.5) = 1.6 tall, so its centre rests 0.8 above a floor.
    EXPECT_EQ(capsule->getHalfHeight(), 0.3f);
    EXPECT_EQ(capsule->getUpAxis(), 1);
    // An inverse mass of 1000 means a mass of 0.001, which a float cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(body->getInvMass(), 1000.0f, 1e-2f);
    EXPECT_EQ(body->getActivationState(), DISABLE_DEACTIVATION);
    // A zero angular factor cancels any turning from contacts, so the capsule cannot tip over.
    EXPECT_EQ(toGlm(body->getAngularFactor()), glm::vec3(0));
    EXPECT_EQ(body->getFriction(), 0.0f);
    EXPECT_FALSE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

TEST_F(CameraTest, LookVectorsFollowTheAnglesWithTheGamesConstants)
{
    Camera camera(glm::vec3(0));
    camera.updateLookVectors();
    EXPECT_NEAR(camera.direction.x, std::sin(3.14f), 1e-7f);
    EXPECT_EQ(camera.direction.y, 0.0f);
    // cos(3.14) is about -0.9999987, so this needs a wider tolerance than the components that are
    // compared with the same formula.
    EXPECT_NEAR(camera.direction.z, -1.0f, 1e-5f);
    EXPECT_NEAR(camera.right.x, std::sin(3.14f - 1.57f), 1e-7f);
    EXPECT_EQ(camera.right.y, 0.0f);
    EXPECT_NEAR(camera.right.z, std::cos(3.14f - 1.57f), 1e-7f);

    camera.horizontalAngle = 1.0f;
    camera.verticalAngle = 0.5f;
    camera.updateLookVectors();
    const glm::vec3 direction(std::cos(0.5f) * std::sin(1.0f), std::sin(0.5f), std::cos(0.5f) * std::cos(1.0f));
    // The sideways vector uses the horizontal angle less 1.57 and has no height, so looking up or
    // down does not tilt it. Up is the cross product of right and direction, in that order;
    // swapped, it would point down.
    const glm::vec3 right(std::sin(1.0f - 1.57f), 0, std::cos(1.0f - 1.57f));
    EXPECT_NEAR(glm::distance(camera.direction, direction), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(camera.right, right), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(camera.up, glm::cross(right, direction)), 0.0f, 1e-6f);
}

TEST_F(CameraTest, UpdatePutsTheEyeAboveTheBodyAndRefreshesTheFrustum)
{
    Camera camera(glm::vec3(2, 3, 4));
    // The direction is zero after construction, and a view along a zero vector has no defined
    // orientation, so this must come before the first frame.
    camera.updateLookVectors();
    // Bullet's motion states show the body one substep late.
    world.frame({&camera});
    world.frame({&camera});
    btTransform body;
    camera.rigidBody->getMotionState()->getWorldTransform(body);
    EXPECT_LT(body.getOrigin().y(), 3.0f) << "the body falls";
    // Compared with the motion state, not with the body's world transform, because the two can be
    // a substep apart.
    EXPECT_EQ(camera.position, toGlm(body.getOrigin()) + glm::vec3(0, 0.3f, 0));
    const glm::vec3 eyeInView = glm::vec3(camera.viewMatrix * glm::vec4(camera.position, 1));
    // The view matrix moves the eye to the origin, and a point one unit ahead lands at z = -1,
    // since OpenGL's view looks down the negative z axis.
    EXPECT_NEAR(glm::length(eyeInView), 0.0f, 1e-5f);
    const glm::vec3 ahead = glm::vec3(camera.viewMatrix * glm::vec4(camera.position + camera.direction, 1));
    EXPECT_NEAR(ahead.z, -1.0f, 1e-5f) << "the view looks along direction";
    EXPECT_EQ(camera.frustum->view, camera.viewMatrix);
    EXPECT_EQ(camera.frustum->projection, camera.projectionMatrix);
}

struct AmmoCase {
    const char* name;
    glm::vec3 color;
    int red, green, blue;  // counters after one useAmmo from 1, 1, 1
};

void PrintTo(const AmmoCase& c, std::ostream* out) { *out << c.name; }

class AmmoTest : public CameraTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoTest, OnlyExactRedGreenAndBlueAreCounted)
{
    const AmmoCase& c = GetParam();
    Camera camera(glm::vec3(0));
    camera.redAmmo = camera.greenAmmo = camera.blueAmmo = 0;
    // The expected counters add up to 2 if one shot was taken and to 3 if none was, so the table
    // needs no separate flag.
    const bool counted = c.red + c.green + c.blue < 3;
    // A colour that is not counted can be fired even with all three counters at zero.
    EXPECT_EQ(camera.hasAmmo(c.color), !counted) << "with nothing left";
    camera.redAmmo = camera.greenAmmo = camera.blueAmmo = 1;
    EXPECT_TRUE(camera.hasAmmo(c.color));
    camera.useAmmo(c.color);
    EXPECT_EQ(camera.redAmmo, c.red);
    EXPECT_EQ(camera.greenAmmo, c.green);
    EXPECT_EQ(camera.blueAmmo, c.blue);
    EXPECT_EQ(camera.hasAmmo(c.color), !counted);
}

// White costs nothing, and nearRed is off by just 0.0001 in blue, which shows that colours are
// compared exactly and not by nearness.
INSTANTIATE_TEST_SUITE_P(Colours, AmmoTest,
                         ::testing::Values(AmmoCase{"white", kWhite, 1, 1, 1}, AmmoCase{"red", kRed, 0, 1, 1},
                                           AmmoCase{"green", kGreen, 1, 0, 1}, AmmoCase{"blue", kBlue, 1, 1, 0},
                                           AmmoCase{"nearRed", glm::vec3(1, 0, 0.0001f), 1, 1, 1}),
                         [](const ::testing::TestParamInfo<AmmoCase>& c) { return std::string(c.param.name); });

// A new camera has no red shots, so one use leads to -1. Whoever fires has to ask hasAmmo first,
// as useAmmo does not stop at zero.
TEST_F(CameraTest, UseAmmoHasNoLowerBound)
{
    Camera camera(glm::vec3(0));
    camera.useAmmo(kRed);
    EXPECT_EQ(camera.redAmmo, -1);
}

TEST_F(CameraTest, RespawnMovesTheBodyOnlyAndPositionFollowsAfterTheNextStep)
{
    Camera camera(glm::vec3(0, 5, 0));
    camera.updateLookVectors();
    camera.spawnPoint = glm::vec3(7, 2, -3);
    // Gives the body a speed that respawn must leave alone; it also makes the later position show
    // how many steps have passed.
    camera.rigidBody->setLinearVelocity(btVector3(1, 0, 2));
    const glm::vec3 eyeBefore = camera.position;
    camera.respawn();
    EXPECT_EQ(toGlm(camera.rigidBody->getWorldTransform().getOrigin()), glm::vec3(7, 2, -3));
    EXPECT_EQ(camera.position, eyeBefore);
    EXPECT_EQ(toGlm(camera.rigidBody->getLinearVelocity()), glm::vec3(1, 0, 2)) << "velocity is kept";
    EXPECT_EQ(camera.horizontalAngle, 3.14f);

    // Bullet's motion states show the body one substep late.
    world.frame({&camera});
    world.frame({&camera});
    // Two frames, but only one substep is visible: the spawn point's 7 plus 1/60 of a second at
    // speed 1, about 7.0167. The height is 2 plus the eye's 0.3, with 0.01 of room for the fall in
    // that step.
    EXPECT_NEAR(camera.position.x, 7.0f + 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(camera.position.z, -3.0f + 2.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(camera.position.y, 2.3f, 0.01f);
}

// Uses SceneTest because the floor needs a texture, which a bare TestWorld member does not supply.
class CameraOnFloorTest : public test::SceneTest {};

TEST_F(CameraOnFloorTest, PlayerStandingStillOnTheFloorStaysUprightAndAwake)
{
    scene::Plane floor(0, 1, 0, texture, 0, 0, 0);
    // 0.8 is the capsule's radius plus its half height, so it starts just touching the floor at
    // height 0 and does not drop onto it.
    Camera camera(glm::vec3(0, 0.8f, 0));
    camera.updateLookVectors();
    // About ten seconds in steps of a sixtieth, well beyond the two seconds after which Bullet by
    // default puts a resting body to sleep.
    for (int i = 0; i < 600; ++i)
        world.frame({&camera});
    EXPECT_TRUE(camera.rigidBody->isActive());
    const btQuaternion turn = camera.rigidBody->getWorldTransform().getRotation();
    EXPECT_NEAR(turn.getAngle(), 0.0f, 1e-4f);
    EXPECT_NEAR(camera.position.y, 0.8f + 0.3f, 0.05f);
}

}  // namespace
}  // namespace zenthra
