/*
 * Checks what happens when the player or a shot touches a pickup. The player takes it: the counter
 * for its colour rises by 2, the spawn point moves to the pickup's place and the pickup leaves the
 * world without slowing the player. A shot is spent instead and leaves the pickup alone. Both
 * tests run once per colour, with the expected counters taken from the case.
 */
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "scene/ammunition.h"
#include "scene/camera.h"
#include "scene/game_colors.h"
#include "scene/item.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::toGlm;

namespace {

struct PickupCase {
    const char* name;
    glm::vec3 color;
    // The white case leaves 0, 0, 5, which is what the player has without a matching colour. A
    // pickup adds 2 to one counter, so blue gives 5 + 2 = 7.
    int red, green, blue;  // the player's counters afterwards, from 0, 5, 0
};

void PrintTo(const PickupCase& c, std::ostream* out) { *out << c.name; }

// The player walks at 4 units per second, without gravity, through a pickup.
class PickupTest : public test::SceneTest, public ::testing::WithParamInterface<PickupCase> {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        player = std::make_unique<Camera>(glm::vec3(0, 1, 0));
        player->updateLookVectors();
        // There is no floor here; without gravity the player stays at y = 1, level with the
        // pickup.
        player->rigidBody->setGravity(btVector3(0, 0, 0));
        glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(2, 1, 0));
        const glm::vec3 c = GetParam().color;
        item = std::make_unique<Item>(placement, c.r, c.g, c.b);
    }

    std::unique_ptr<Camera> player;
    std::unique_ptr<Item> item;
};

TEST_P(PickupTest, PlayerTakesTheShotsOnceMovesTheSpawnPointAndIsNotBlocked)
{
    const PickupCase& c = GetParam();
    testing::internal::CaptureStdout();
    btVector3 velocity(0, 0, 0);
    // At 4 units per second, 60 frames cover 4 units, enough to meet the pickup at x = 2.
    for (int i = 0; i < 60 && !item->removeFlag; ++i) {
        player->rigidBody->setLinearVelocity(btVector3(4, 0, 0));
        world.frame({item.get(), player.get()});
        // Read after the step, so that a push from the contact would show as a speed other than 4.
        velocity = player->rigidBody->getLinearVelocity();
    }
    ASSERT_TRUE(item->removeFlag);
    EXPECT_EQ(toGlm(velocity), glm::vec3(4, 0, 0)) << "the pickup blocked the player";
    EXPECT_FALSE(world.contains(item->rigidBody));
    // The player moves on for another half second. Touching the pickup on several steps must not
    // have paid out or printed twice.
    for (int i = 0; i < 30; ++i)
        world.frame({player.get()});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "- picked up 2 ammo-\n");
    EXPECT_EQ(player->redAmmo, c.red);
    EXPECT_EQ(player->greenAmmo, c.green);
    EXPECT_EQ(player->blueAmmo, c.blue);
    EXPECT_EQ(player->spawnPoint, glm::vec3(2, 1, 0));
    EXPECT_GT(player->position.x, 2.5f) << "walked on through where the pickup was";
}

TEST_P(PickupTest, ShotThatTouchesThePickupIsSpentAndThePickupStays)
{
    auto shot = std::make_unique<Ammunition>(0.1f, -1, 1, 0);
    shot->color = kRed;
    shot->rigidBody->setLinearVelocity(btVector3(50, 0, 0));
    // The player starts on the shot's line and would be hit first, so it is moved aside. Its spawn
    // point stays where it was.
    player->rigidBody->translate(btVector3(0, 0, 5));
    testing::internal::CaptureStdout();
    // At 50 units per second a frame covers about 0.83 units, so ten frames are enough to reach
    // the pickup.
    for (int i = 0; i < 10 && !shot->removeFlag; ++i)
        world.frame({item.get(), shot.get()});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(shot->removeFlag);
    EXPECT_FALSE(item->removeFlag);
    EXPECT_TRUE(world.contains(item->rigidBody));
    EXPECT_EQ(player->spawnPoint, glm::vec3(0, 1, 0));
}

// White and nearGreen are picked up too, yet raise no counter: a colour has to match exactly, and
// (0, 1, 0.5) does not count as green.
INSTANTIATE_TEST_SUITE_P(Colours, PickupTest,
                         ::testing::Values(PickupCase{"red", kRed, 2, 0, 5}, PickupCase{"green", kGreen, 0, 2, 5},
                                           PickupCase{"blue", kBlue, 0, 0, 7}, PickupCase{"white", kWhite, 0, 0, 5},
                                           PickupCase{"nearGreen", glm::vec3(0, 1, 0.5f), 0, 0, 5}),
                         [](const ::testing::TestParamInfo<PickupCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace zenthra::scene
