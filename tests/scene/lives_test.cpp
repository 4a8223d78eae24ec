/*
 * Checks how contact with a danger costs the player lives, with the same tests run for a lava
 * block and for an enemy. The fixture builds the one or the other from the bool parameter, and
 * danger() returns the matching body. A loss lowers lives, stores the clock time in hitTime and
 * prints a message; the next one needs a contact more than 2 s after hitTime. A last test shows
 * that a plain block costs nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {
namespace {

// One observed loss: the lives left after it and the hitTime it stored.
struct Loss {
    int lives;
    double time;
};

// The player stands on a block: either the block is lava, or a plain block
// with an enemy floating beside the player, whom the player keeps walking into.
class LivesTest : public test::SceneTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        enemyCount = 0;
        block = std::make_unique<Cube>(0, 0, 0, 0, shader, texture, 6, 1, 6);
        block->isLava = lava();
        player = std::make_unique<Camera>(glm::vec3(0, 1.31f, 0));
        player->updateLookVectors();
        if (!lava()) {
            enemy = std::make_unique<Enemy>(glm::vec3(0.95f, 1.3f, 0));
            // A zero direction keeps the enemy from patrolling away from the player.
            enemy->walkDirection = glm::vec3(0);
        }
    }

    bool lava() const { return GetParam(); }
    // The enemy exists only when the block is not lava, so its pointer must not be used in the
    // lava case.
    btRigidBody* danger() const { return lava() ? block->rigidBody : enemy->rigidBody; }

    void frame()
    {
        // The contact brakes the player, so the push towards the enemy is renewed each frame. On
        // lava, standing there is enough.
        if (!lava()) {
            const btVector3 v = player->rigidBody->getLinearVelocity();
            player->rigidBody->setLinearVelocity(btVector3(2, v.y(), 0));
        }
        std::vector<SceneObject*> objects = {block.get(), player.get()};
        if (enemy)
            objects.push_back(enemy.get());
        world.frame(objects);
    }

    std::unique_ptr<Cube> block;
    std::unique_ptr<Camera> player;
    std::unique_ptr<Enemy> enemy;
};

TEST_P(LivesTest, PlayerLosesOneLifeAtMostEveryTwoSeconds)
{
    world.clockStep = 0.25;
    testing::internal::CaptureStdout();
    std::vector<Loss> losses;
    bool touchedExactlyTwoSecondsLater = false;
    // Stops at zero lives, so the captured output ends with the death message. Sixty frames of
    // 0.25 s give 15 s, far more than the 4.5 s between the first loss and the third.
    for (int i = 0; i < 60 && player->lives > 0; ++i) {
        const int before = player->lives;
        const double now = world.clock.time();
        frame();
        if (player->lives != before)
            losses.push_back({player->lives, player->hitTime});
        // The frame that starts exactly 2.0 s after a loss must have a contact and cost nothing,
        // which shows that the limit is exclusive.
        if (!losses.empty() && now == losses.back().time + 2.0 && world.touching(player->rigidBody, danger()))
            touchedExactlyTwoSecondsLater = true;
    }
    const std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_EQ(losses.size(), 3u);
    EXPECT_EQ(printed, "-Lost one live!-\n-Lost one live!-\n-You died!-\n");
    for (size_t i = 0; i < losses.size(); ++i)
        EXPECT_EQ(losses[i].lives, 2 - static_cast<int>(i));
    EXPECT_EQ(losses[1].time - losses[0].time, 2.25) << "the first contact more than 2 s later costs the next life";
    EXPECT_EQ(losses[2].time - losses[1].time, 2.25);
    EXPECT_TRUE(touchedExactlyTwoSecondsLater) << "the contact 2.0 s after the loss must have been there";
}

// A loss one second before the player steps on: the clock runs in exact
// 1/64 s steps, so one frame falls on exactly 2.0 s after that loss.
TEST_P(LivesTest, ContactUpToTwoSecondsAfterTheLastLossCostsNothing)
{
    world.clockStep = 1.0 / 64.0;
    // The stored loss lies 1 s back, so 64 frames of 1/64 s lead to exactly 2.0 s after it.
    const double lastLoss = world.clock.time() - 1.0;
    player->hitTime = lastLoss;
    testing::internal::CaptureStdout();
    bool touchedAtTwoSeconds = false;
    while (player->lives == 3 && world.clock.time() < lastLoss + 3.0) {
        // Contact is checked before the frame here, because that frame is the one that must let it
        // pass.
        if (world.clock.time() == lastLoss + 2.0)
            touchedAtTwoSeconds = world.touching(player->rigidBody, danger());
        frame();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-Lost one live!-\n");
    EXPECT_EQ(player->lives, 2);
    // The first time beyond the limit is one clock step later, at 2.015625 s after the stored
    // loss.
    EXPECT_EQ(player->hitTime, lastLoss + 2.0 + 1.0 / 64.0);
    EXPECT_TRUE(touchedAtTwoSeconds);
}

TEST_P(LivesTest, LastLifeLostPrintsYouDied)
{
    player->lives = 1;
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10 && player->lives == 1; ++i)
        frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-You died!-\n");
    EXPECT_EQ(player->lives, 0);
}

// Bool() runs each test with false and with true; the names make the two runs readable in the test
// list.
INSTANTIATE_TEST_SUITE_P(Dangers, LivesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& c) { return c.param ? "Lava" : "Enemy"; });

class PlainBlockTest : public test::SceneTest {};

TEST_F(PlainBlockTest, NeverCostsALifeAndNeverKeepsTheContactFlag)
{
    Cube block(0, 0, 0, 0, shader, texture, 6, 1, 6);
    Camera player(glm::vec3(0, 1.31f, 0));
    player.updateLookVectors();
    // Sets by hand the flag with which Bullet reports contacts to the callback. The block's update
    // has to put its saved flags back, so the flag does not last.
    block.rigidBody->setCollisionFlags(block.rigidBody->getCollisionFlags() |
                                       btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (int i = 0; i < 120; ++i)
        world.frame({&block, &player});
    EXPECT_EQ(player.lives, 3);
    EXPECT_EQ(block.rigidBody->getCollisionFlags(), block.savedCollisionFlags) << "the update undoes other flags";
    // The contact must really be there, or keeping all three lives would prove nothing.
    EXPECT_TRUE(world.touching(block.rigidBody, player.rigidBody));
}

}  // namespace
}  // namespace zenthra::scene
