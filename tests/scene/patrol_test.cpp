/*
 * Checks how an enemy patrols: it walks along walkDirection at 3 units per second and turns back
 * when it bumps into something. Positions are read from the rigid body, so the tests measure the
 * simulated movement. After a turn, further contacts are ignored until more than 0.5 s have passed
 * on the clock, with lastCollisionTime holding the time of the last turn.
 */
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet_convert.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::toGlm;

namespace {

class PatrolTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        enemyCount = 0;
    }

    static glm::vec3 bodyAt(const Enemy& enemy) { return toGlm(enemy.rigidBody->getWorldTransform().getOrigin()); }
};

class PatrolDirectionTest : public PatrolTest, public ::testing::WithParamInterface<glm::vec3> {};

// From the very first step on, in frames of one step or of two.
TEST_P(PatrolDirectionTest, EnemyPatrolsAtThreeUnitsPerSecondAtConstantHeight)
{
    Enemy enemy(glm::vec3(0, 2, 0));
    enemy.walkDirection = GetParam();
    world.frame({&enemy});
    const glm::vec3 start = bodyAt(enemy);
    // One step of 1/60 s at 3 units per second moves the enemy by 0.05.
    EXPECT_NEAR(glm::distance(start, glm::vec3(0, 2, 0) + GetParam() * 0.05f), 0.0f, 1e-5f);
    // Sixty frames of 1/60 s and thirty of 2/60 s are one second each, so the enemy covers 2 * 3 =
    // 6 units in all. The distance must not depend on how many steps a frame takes.
    for (int i = 0; i < 60; ++i)
        world.frame({&enemy});
    for (int i = 0; i < 30; ++i)
        world.frame({&enemy}, 2.0 / 60.0);
    const glm::vec3 travelled = bodyAt(enemy) - start;
    EXPECT_NEAR(glm::distance(travelled, GetParam() * 6.0f), 0.0f, 1e-3f) << "two seconds at 3 units per second";
    EXPECT_NEAR(bodyAt(enemy).y, start.y, 1e-5f);
    EXPECT_EQ(enemy.walkDirection, GetParam()) << "nothing to bump into";
}

// The directions have length 1, including the slanted one (0.36 + 0.64 = 1), so each gives the
// same speed.
INSTANTIATE_TEST_SUITE_P(Directions, PatrolDirectionTest,
                         ::testing::Values(glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(-0.6f, 0, 0.8f)));

TEST_F(PatrolTest, EnemyTurnsBackWhenItBumpsIntoAWall)
{
    Cube wall(3, 2, 0, 0, shader, texture, 1, 4, 4);
    Enemy enemy(glm::vec3(0, 2, 0));
    int turns = 0;
    glm::vec3 direction = enemy.walkDirection;
    for (int i = 0; i < 120; ++i) {
        world.frame({&wall, &enemy});
        turns += enemy.walkDirection != direction;
        direction = enemy.walkDirection;
    }
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(enemy.walkDirection, glm::vec3(-1, 0, 0));
    // In 2 s the enemy walks about 6 units. The wall's face is at x = 2.5, so less than 2.5 go
    // outwards and more than 3.5 back, which ends left of the start.
    EXPECT_LT(bodyAt(enemy).x, 0.0f) << "back past its start after two seconds";
}

// Wedged between two walls, the enemy touches them on every step: it turns
// back at the first contact more than 0.5 s after the last turn, no sooner.
TEST_F(PatrolTest, EnemyPressedAgainstAWallTurnsAtMostEveryHalfSecond)
{
    Cube left(-0.9f, 2, 0, 0, shader, texture, 1, 4, 4);
    Cube right(0.9f, 2, 0, 0, shader, texture, 1, 4, 4);
    Enemy enemy(glm::vec3(0, 2, 0));
    world.clockStep = 1.0 / 16.0;
    std::vector<double> turns;
    glm::vec3 direction = enemy.walkDirection;
    for (int i = 0; i < 40; ++i) {
        // Read before the frame, as this is the time that the enemy stores when it turns.
        const double now = world.clock.time();
        world.frame({&left, &right, &enemy});
        if (enemy.walkDirection != direction) {
            turns.push_back(now);
            EXPECT_EQ(enemy.lastCollisionTime, now);
        }
        direction = enemy.walkDirection;
    }
    ASSERT_GE(turns.size(), 3u);
    // Eight frames of 1/16 s make exactly 0.5 s, which is not enough; the ninth makes 0.5625 s.
    for (size_t i = 1; i < turns.size(); ++i)
        EXPECT_EQ(turns[i] - turns[i - 1], 0.5625) << i;
}

}  // namespace
}  // namespace zenthra::scene
