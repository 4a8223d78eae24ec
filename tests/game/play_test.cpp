// Whole games on the real level: the rules as a player meets them, frame by
// frame, with the player placed by its body where walking would take too long.
#include <cmath>
#include <cstdlib>

#include <btBulletDynamicsCommon.h>

#include "app/game_loop.h"
#include "app/input.h"
#include "audio/sound_system.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/item.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/level_play.h"
#include "tests/support/text_lines.h"

namespace zenthra::scene {

using app::gameOver;
using app::gameWon;
using app::openSound;

namespace {

using test::countLines;

using namespace platform;

class PlayTest : public test::LevelPlay {};

// What one life lost on the lava looked like, frame by frame.
struct LavaVisit {
    int livesAfterTouch = 0;
    bool viewHeld = false;
    bool gameOverDuringHold = false;
    float distanceFromSpawnAfterHold = 0.0f;
};

TEST_F(PlayTest, ThreeLavaContactsEachFreezeTheWorldThenRespawnThenGameOver)
{
    const glm::vec3 spawn = camera->spawnPoint;
    std::vector<LavaVisit> visits;
    testing::internal::CaptureStdout();
    for (int life = 3; life > 0; --life) {
        LavaVisit visit;
        teleport(glm::vec3(-14.5f, -3.0f, 0.5f));
        runFor(0.5);
        visit.livesAfterTouch = camera->lives;
        const glm::mat4 frozenView = camera->viewMatrix;
        runFor(1.4);
        visit.viewHeld = camera->viewMatrix == frozenView;
        visit.gameOverDuringHold = gameOver;
        runFor(0.6);
        const glm::vec3 at = bodyPosition(camera);  // it falls from the spawn point onto the floor
        visit.distanceFromSpawnAfterHold = glm::distance(glm::vec2(at.x, at.z), glm::vec2(spawn.x, spawn.z));
        visits.push_back(visit);
    }
    frames();
    const std::string printed = testing::internal::GetCapturedStdout();

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(visits[i].livesAfterTouch, 2 - i) << "visit " << i;
        EXPECT_TRUE(visits[i].viewHeld) << "the world holds for two seconds, visit " << i;
        EXPECT_FALSE(visits[i].gameOverDuringHold) << "visit " << i;
        EXPECT_LT(visits[i].distanceFromSpawnAfterHold, 0.5f) << "back at the spawn point, visit " << i;
    }
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(countLines(printed, "-Lost one live!-"), 2) << printed;
    EXPECT_EQ(countLines(printed, "-You died!-"), 1) << printed;
}

TEST_F(PlayTest, WholeGameFromTheStartScreenToTheWonScreen)
{
    testing::internal::CaptureStdout();
    const test::WholeGame game = playWholeGame();
    frames();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(game.greenAfterPickup, 2);
    EXPECT_EQ(game.redAfterPickup, 2);
    EXPECT_EQ(game.spawnAfterPickups, glm::vec3(-12.5f, 1.3f, -7.0f));
    EXPECT_EQ(countLines(printed, "- picked up 2 ammo-"), 2) << printed;
    EXPECT_EQ(game.block2Color, kGreen);
    EXPECT_EQ(game.killed, std::vector<bool>(7, true)) << printed;
    EXPECT_EQ(game.enemiesLeft, 0);
    EXPECT_EQ(countLines(printed, "-Enemy killed-"), 7) << printed;
    EXPECT_EQ(countLines(printed, "-You killed all Enemies! Find the Exit-"), 1) << printed;
    EXPECT_TRUE(game.reachedExit);
    EXPECT_TRUE(gameWon);
    EXPECT_FALSE(gameOver);
}

// OpenAL Soft reads its list of drivers once per process, so the machine
// without sound is a fresh process with no driver it can use. It opens its
// sound as the game does, before the level is built, and plays the whole
// game through to the won screen, where Enter ends it as always.
TEST_F(PlayTest, WithoutASoundDeviceTheWholeGamePlaysToItsEndAfterOneLine)
{
    const std::string expected = "- picked up 2 ammo-\n- picked up 2 ammo-\n" + [] {
        std::string kills;
        for (int i = 0; i < 7; ++i)
            kills += "-Enemy killed-\n";
        return kills;
    }() + "-You killed all Enemies! Find the Exit-\n";
    setenv("ALSOFT_DRIVERS", "nonexistent", 1);
    EXPECT_EXIT(
        {
            rebuildLevel(openSound);
            tap(KEY_ENTER);
            testing::internal::CaptureStdout();
            const test::WholeGame game = playWholeGame();
            frames();
            const std::string printed = testing::internal::GetCapturedStdout();
            // The run's time ends the lines, whatever it was.
            const bool saidAll = printed.rfind(expected + "-Time: ", 0) == 0 && printed.back() == '\n';
            if (audio::sound.active() || !gameWon || game.killed != std::vector<bool>(7, true) || !saidAll) {
                std::cerr << "not the game it should have been:\n" << printed;
                std::exit(1);
            }
            script.press(KEY_ENTER);
            frames();
            std::exit(2);
        },
        ::testing::ExitedWithCode(255), ::testing::Eq(std::string("No sound device: playing silently\n")));
    unsetenv("ALSOFT_DRIVERS");
}

}  // namespace
}  // namespace zenthra::scene
