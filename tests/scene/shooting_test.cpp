/*
 * Plays out what happens when a shot meets an enemy, a block, lava or another shot. Most tests
 * place the objects, advance the world frame by frame until a removeFlag is set, and then check
 * colours, flags, the enemy count, the printed messages and which bodies are still in the world.
 * Contacts found during a step trigger the collision rules, so the loops have a frame limit in
 * case no contact comes. The enemy count is shared between tests and is reset in SetUp.
 */
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "scene/ammunition.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::stepPhysics;
using physics::toGlm;

namespace {

// Owns no objects of its own: the helpers hand them to the test, which must keep them alive while
// the world steps.
class ShootingTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Each enemy made by a test adds one to this shared count, and a kill takes one away. A
        // remainder from an earlier test would spoil the message about the last enemy.
        enemyCount = 0;
    }

    // A red enemy floating at (0, 2, 0), patrolling along z, across the line of fire.
    std::unique_ptr<Enemy> makeEnemy(const glm::vec3& color, const glm::vec3& at = glm::vec3(0, 2, 0))
    {
        auto enemy = std::make_unique<Enemy>(at);
        enemy->color = color;
        enemy->walkDirection = glm::vec3(0, 0, 1);
        enemy->update(1.0 / 60.0);
        return enemy;
    }

    // A shot fired along +x from 3 units before the enemy, as the gun fires it.
    std::unique_ptr<Ammunition> fire(const glm::vec3& color, const glm::vec3& from = glm::vec3(-3, 2, 0))
    {
        auto shot = std::make_unique<Ammunition>(0.1f, from.x, from.y, from.z);
        shot->color = color;
        // At 50 units per second a step of 1/60 s covers about 0.83 units, so the 3 units to the
        // enemy take about four steps, well within the loops' limit of 10.
        shot->rigidBody->setLinearVelocity(btVector3(50, 0, 0));
        return shot;
    }

    std::vector<SceneObject*> objects;
};

TEST_F(ShootingTest, ShotOfTheEnemysColourKillsItAndNeitherPushesTheOther)
{
    auto enemy = makeEnemy(kRed);
    // A second enemy out of the line of fire keeps the count at 1 after the kill, so the message
    // for the last enemy must not appear.
    auto other = makeEnemy(kBlue, glm::vec3(0, 2, 20));
    auto shot = fire(kRed);
    testing::internal::CaptureStdout();
    btVector3 enemyVelocity(0, 0, 0);
    btVector3 shotVelocity(0, 0, 0);
    for (int i = 0; i < 10 && !shot->removeFlag; ++i) {
        // Both velocities are sampled just before each step. When the loop ends they are those
        // from before the step with the contact, which is what the comparison below needs.
        enemyVelocity = enemy->rigidBody->getLinearVelocity();
        shotVelocity = shot->rigidBody->getLinearVelocity();
        // Physics is stepped directly here so that the test can stop between the contact and the
        // next update, which might change the velocities.
        stepPhysics(1.0 / 60.0);
        if (shot->removeFlag)
            break;
        enemy->update(1.0 / 60.0);
        shot->update(1.0 / 60.0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-Enemy killed-\n");
    EXPECT_TRUE(enemy->removeFlag);
    EXPECT_TRUE(shot->removeFlag);
    EXPECT_EQ(enemyCount, 1);
    // A kill takes the body out of the world but does not free it. The test still owns both
    // objects, so their velocities can be read below.
    EXPECT_FALSE(world.contains(enemy->rigidBody));
    EXPECT_FALSE(world.contains(shot->rigidBody));
    EXPECT_TRUE(world.contains(other->rigidBody));
    EXPECT_NEAR(glm::distance(toGlm(enemy->rigidBody->getLinearVelocity()), toGlm(enemyVelocity)), 0.0f, 1e-4f)
        << "the shot pushed the enemy";
    // One step of gravity is the only change allowed: -10 / 60, about -0.167, on y.
    EXPECT_NEAR(glm::distance(toGlm(shot->rigidBody->getLinearVelocity()),
                              toGlm(shotVelocity) + glm::vec3(0, -10.0f / 60.0f, 0)),
                0.0f, 1e-4f)
        << "the enemy stopped or deflected the shot";
}

TEST_F(ShootingTest, KillingTheLastEnemyAlsoSendsThePlayerToTheExit)
{
    // With a single enemy the count goes from 1 to 0, which brings the second message.
    auto enemy = makeEnemy(kGreen);
    auto shot = fire(kGreen);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10 && !enemy->removeFlag; ++i)
        world.frame({enemy.get(), shot.get()});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-Enemy killed-\n-You killed all Enemies! Find the Exit-\n");
    EXPECT_EQ(enemyCount, 0);
}

struct WrongShot {
    const char* name;
    glm::vec3 color;
};

void PrintTo(const WrongShot& c, std::ostream* out) { *out << c.name; }

class WrongColourTest : public ShootingTest, public ::testing::WithParamInterface<WrongShot> {};

// A miss in colour costs the shot but changes nothing about the enemy: its body, colour and place
// in the count remain.
TEST_P(WrongColourTest, ShotOfAnyOtherColourIsSpentAndTheEnemyLives)
{
    auto enemy = makeEnemy(kRed);
    auto shot = fire(GetParam().color);
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10 && !shot->removeFlag; ++i)
        world.frame({enemy.get(), shot.get()});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-Wrong color!-\n");
    EXPECT_TRUE(shot->removeFlag);
    EXPECT_FALSE(world.contains(shot->rigidBody));
    EXPECT_FALSE(enemy->removeFlag);
    EXPECT_TRUE(world.contains(enemy->rigidBody));
    EXPECT_EQ(enemyCount, 1);
    EXPECT_EQ(enemy->color, kRed);
}

// The nearRed case differs from red by 0.0001 in blue and must still fail, so colours are compared
// without tolerance.
INSTANTIATE_TEST_SUITE_P(Colours, WrongColourTest,
                         ::testing::Values(WrongShot{"white", kWhite}, WrongShot{"green", kGreen},
                                           WrongShot{"blue", kBlue}, WrongShot{"nearRed", glm::vec3(1, 0, 0.0001f)}),
                         [](const ::testing::TestParamInfo<WrongShot>& c) { return std::string(c.param.name); });

// Nothing holds back a second shot that comes soon after the first.
TEST_F(ShootingTest, TwoShotsReachingAnEnemyWithinHalfASecondAreBothActedOn)
{
    auto enemy = makeEnemy(kRed);
    enemy->walkDirection = glm::vec3(0);
    // Sixteenths of a second are exact in binary, so adding them up brings no rounding into the
    // measured times.
    world.clockStep = 1.0 / 16.0;
    auto first = fire(kBlue);
    // Starts 5 units behind the first shot at the same speed, so it arrives later but soon after.
    auto second = fire(kRed, glm::vec3(-8, 2, 0));
    testing::internal::CaptureStdout();
    double firstAt = 0, secondAt = 0;
    for (int i = 0; i < 30 && !second->removeFlag; ++i) {
        // Read before the frame, because the frame advances the clock after its contacts have been
        // handled.
        const double now = world.clock.time();
        world.frame({enemy.get(), first.get(), second.get()});
        // Zero means not yet recorded. The flag stays set in later frames, so without this check
        // the time would be overwritten.
        if (first->removeFlag && firstAt == 0)
            firstAt = now;
        if (second->removeFlag)
            secondAt = now;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "-Wrong color!-\n-Enemy killed-\n-You killed all Enemies! Find the Exit-\n");
    EXPECT_GT(secondAt - firstAt, 0.0);
    EXPECT_LE(secondAt - firstAt, 0.5);
    EXPECT_TRUE(enemy->removeFlag);
}

// A white shot resting on a red block: it takes the block's colour at the
// first contact, stays in play through every contact of the next 0.5 s and
// is spent at its first contact after that.
TEST_F(ShootingTest, WhiteShotTakesTheColourOfWhatItTouchesAndLastsHalfASecondMore)
{
    Cube block(0, 0, 0, 0, shader, texture, 4, 1, 4);
    block.color = kRed;
    // At this height the shot already touches the block in the first frame, as the assertion on
    // its colour requires.
    auto shot = std::make_unique<Ammunition>(0.1f, 0, 0.631f, 0);
    world.clockStep = 0.125;
    world.frame({&block, shot.get()});
    ASSERT_EQ(shot->color, kRed);
    const double tookColour = shot->colorTime;
    // The contact is stamped with the time before the frame advanced the clock, hence one step of
    // 0.125 less.
    EXPECT_EQ(tookColour, world.clock.time() - 0.125);
    EXPECT_FALSE(shot->removeFlag);
    EXPECT_EQ(block.color, kRed);

    int ignoredContacts = 0;
    // The limit of 2 seconds ends the loop even if the shot is never spent.
    while (!shot->removeFlag && world.clock.time() < tookColour + 2.0) {
        const bool touching = world.touching(shot->rigidBody, block.rigidBody);
        const double now = world.clock.time();
        world.frame({&block, shot.get()});
        if (!shot->removeFlag && touching)
            ++ignoredContacts;
        if (shot->removeFlag) {
            EXPECT_EQ(now, tookColour + 0.625) << "spent at the first contact more than 0.5 s later";
        }
    }
    EXPECT_TRUE(shot->removeFlag);
    // The contacts at 0.125, 0.25, 0.375 and 0.5 s after the colour change are ignored. The one at
    // exactly 0.5 s still counts as inside the period, so the shot is spent at 0.625 s.
    EXPECT_EQ(ignoredContacts, 4);
    EXPECT_FALSE(world.contains(shot->rigidBody));
}

TEST_F(ShootingTest, WhiteShotOnAnUnpaintedBlockStaysWhiteButCountsAsRecoloured)
{
    Cube block(0, 0, 0, 0, shader, texture, 4, 1, 4);
    auto shot = std::make_unique<Ammunition>(0.1f, 0, 0.631f, 0);
    world.clockStep = 0.125;
    world.frame({&block, shot.get()});
    EXPECT_EQ(shot->color, kWhite);
    // The colour cannot show that the rule ran, since white was replaced by white. The time stamp
    // does, and it starts the same half second.
    EXPECT_NE(shot->colorTime, 0.0);
    for (int i = 0; i < 8 && !shot->removeFlag; ++i)
        world.frame({&block, shot.get()});
    EXPECT_TRUE(shot->removeFlag);
}

class PaintTest : public ShootingTest, public ::testing::WithParamInterface<bool> {};

// The shot is spent on either kind of block and keeps its own colour. The colorable flag decides
// just whether the block takes that colour or stays white.
TEST_P(PaintTest, ColouredShotPaintsAColourableBlockAndIsSpent)
{
    const bool colourable = GetParam();
    Cube wall(3, 2, 0, 0, shader, texture, 1, 4, 4);
    wall.colorable = colourable;
    auto shot = fire(kBlue, glm::vec3(0, 2, 0));
    for (int i = 0; i < 10 && !shot->removeFlag; ++i)
        world.frame({&wall, shot.get()});
    EXPECT_TRUE(shot->removeFlag);
    EXPECT_FALSE(world.contains(shot->rigidBody));
    EXPECT_EQ(wall.color, colourable ? kBlue : kWhite);
    EXPECT_EQ(shot->color, kBlue);
}

INSTANTIATE_TEST_SUITE_P(Blocks, PaintTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& c) {
    return c.param ? "Colourable" : "NotColourable";
});

TEST_F(ShootingTest, ShotThatTouchesAnotherShotSpendsIt)
{
    auto first = std::make_unique<Ammunition>(0.1f, 0, 0, 0);
    auto second = std::make_unique<Ammunition>(0.1f, 0.2f, 0, 0);
    // The first shot is coloured while the second stays white, so a white shot can also be spent
    // at its first contact.
    first->color = kRed;
    world.frame({first.get(), second.get()});
    EXPECT_TRUE(first->removeFlag);
    EXPECT_TRUE(second->removeFlag) << "the first shot's rule calls the second's onHit";
}

TEST_F(ShootingTest, LavaTouchedByAShotSpendsTheShot)
{
    Cube lava(0, 0, 0, 0, shader, texture, 4, 1, 4);
    lava.isLava = true;
    lava.update(0);
    auto shot = std::make_unique<Ammunition>(0.1f, 0, 0.631f, 0);
    shot->colorTime = 1.0;
    // Calling the rule directly needs no physical contact and runs just the lava's side of it.
    lava.onCollision(shot.get(), world.clock.time());
    EXPECT_TRUE(shot->removeFlag);
}

}  // namespace
}  // namespace zenthra::scene
