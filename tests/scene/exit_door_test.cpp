/*
 * Pushes a player's body against a door and checks what the contact does for different values of
 * enemyCount. While enemies are left, a contact prints a message; with none left, it sets
 * reachedExit silently. Both store the clock time in doorContactTime, and the next contact counts
 * only when more than 2 s have passed since then. The fixture's frame() steers the player and
 * hands the objects to world.frame, while the last test sends a shot at the door instead.
 */
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "scene/ammunition.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/door.h"
#include "scene/enemy.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {
namespace {

// The player walks along a floor into the door and keeps pushing against it.
class ExitDoorTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        floor = std::make_unique<Cube>(0, 0, 0, 0, shader, texture, 12, 1, 6);
        door = std::make_unique<Door>(3.5f, 1.5f, 0, 2, 2, 2);
        player = std::make_unique<Camera>(glm::vec3(1.4f, 1.31f, 0));
        player->updateLookVectors();
        // A quarter second is exact in binary, so the tests can compare clock times with ==. Eight
        // frames make 2 s on this clock.
        world.clockStep = 0.25;
    }

    void frame()
    {
        // The door stops the player, so the forward speed is set again before each frame. The
        // vertical speed is kept, or gravity could not act.
        const btVector3 v = player->rigidBody->getLinearVelocity();
        player->rigidBody->setLinearVelocity(btVector3(4, v.y(), 0));
        world.frame({floor.get(), door.get(), player.get()});
    }

    std::unique_ptr<Cube> floor;
    std::unique_ptr<Door> door;
    std::unique_ptr<Camera> player;
};

TEST_F(ExitDoorTest, WhileEnemiesLiveTheDoorSaysSoAtMostEveryTwoSeconds)
{
    enemyCount = 3;
    testing::internal::CaptureStdout();
    std::vector<double> said;
    bool touchedTwoSecondsAfter = false;
    for (int i = 0; i < 60; ++i) {
        const double before = player->doorContactTime;
        const double now = world.clock.time();
        frame();
        if (player->doorContactTime != before)
            said.push_back(player->doorContactTime);
        // A contact at exactly 2.0 s must exist and still stay silent. Without this check, the
        // 2.25 s gaps below could also come from a missing contact.
        if (!said.empty() && now == said.back() + 2.0)
            touchedTwoSecondsAfter = world.touching(player->rigidBody, door->rigidBody);
    }
    // The capture ends before the first ASSERT, which on failure would leave the test with the
    // output still redirected.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_GE(said.size(), 3u);
    std::string expected;
    for (size_t i = 0; i < said.size(); ++i)
        expected += "-There are still Enemies left!-\n";
    EXPECT_EQ(printed, expected);
    for (size_t i = 1; i < said.size(); ++i)
        EXPECT_EQ(said[i] - said[i - 1], 2.25) << i;
    EXPECT_TRUE(touchedTwoSecondsAfter);
    EXPECT_FALSE(player->reachedExit);
}

// The last enemy dies half a second after the door spoke: the door lets the
// player out at the first contact more than 2 s after it spoke, silently.
TEST_F(ExitDoorTest, OnceNoEnemyLivesTheNextContactLetsThePlayerOut)
{
    enemyCount = 1;
    testing::internal::CaptureStdout();
    while (player->doorContactTime == 0.0 && world.clock.time() < 20)
        frame();
    const double spoke = player->doorContactTime;
    ASSERT_NE(spoke, 0.0);
    frame();
    frame();
    enemyCount = 0;
    while (!player->reachedExit && world.clock.time() < 20)
        frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "-There are still Enemies left!-\n");
    EXPECT_TRUE(player->reachedExit);
    // The eighth frame after the message falls on 2.0 s, which is not yet more than 2 s; the ninth
    // gives 9 * 0.25 = 2.25.
    EXPECT_EQ(player->doorContactTime, spoke + 2.25);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_TRUE(player->reachedExit) << "the exit stays reached";
}

TEST_F(ExitDoorTest, ShotThatReachesTheDoorIsSpentAndTheDoorStays)
{
    enemyCount = 2;
    auto shot = std::make_unique<Ammunition>(0.1f, 0, 1.5f, 0);
    shot->color = glm::vec3(1, 0, 0);
    shot->rigidBody->setLinearVelocity(btVector3(50, 0, 0));
    // The player stands between the shot and the door, so it is moved aside in z.
    player->rigidBody->translate(btVector3(0, 0, 3));
    testing::internal::CaptureStdout();
    for (int i = 0; i < 10 && !shot->removeFlag; ++i)
        world.frame({door.get(), shot.get()});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(shot->removeFlag);
    EXPECT_FALSE(world.contains(shot->rigidBody));
    EXPECT_EQ(door->color, glm::vec3(1)) << "the door is not colourable";
    EXPECT_TRUE(world.contains(door->rigidBody));
    EXPECT_EQ(player->doorContactTime, 0.0);
}

}  // namespace
}  // namespace zenthra::scene
