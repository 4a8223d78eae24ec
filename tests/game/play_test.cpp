// Whole games on the real level: the rules as a player meets them, frame by
// frame, with the player placed by its body where walking would take too long.
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "app/input.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/item.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "support/level_play.h"

namespace zenthra::scene {
namespace {

using namespace platform;

int countLines(const std::string& text, const std::string& line)
{
    int count = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        ++count;
    return count;
}

class PlayTest : public test::LevelPlay {
protected:
    // Waits until the enemy, patrolling square to a face of block 2 at
    // `faceX`, comes close to it, then grazes the face with a white shot
    // aimed from the side at `eye`: the shot takes the face's colour and
    // carries on into the enemy.
    void ricochetAt(Enemy* enemy, float faceX, const glm::vec3& eye)
    {
        const float towardsFace = faceX > bodyPosition(enemy).x ? 1.0f : -1.0f;
        for (int frame = 0; frame < 600; ++frame) {
            const float gap = (faceX - bodyPosition(enemy).x) * towardsFace;
            if (enemy->walkDirection.x * towardsFace > 0 && gap < 0.6f)
                break;
            frames();
        }
        teleport(eye - glm::vec3(0, 0.3f, 0));
        const glm::vec3 at = bodyPosition(enemy);
        aimAt(glm::vec3(faceX - towardsFace * 0.1f, at.y, at.z - (at.z - eye.z) * 0.4f));
        click();
    }
};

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
    // Both pickups.
    teleport(glm::vec3(0.5f, 3.55f, 18.5f));
    frames(2);
    const int greenAfterPickup = camera->greenAmmo;
    teleport(glm::vec3(-12.5f, 1.3f, -7.0f));
    frames(2);
    const int redAfterPickup = camera->redAmmo;
    const glm::vec3 spawnAfterPickups = camera->spawnPoint;

    std::vector<Enemy*> green = enemiesOfColor(kGreen), red = enemiesOfColor(kRed), blue = enemiesOfColor(kBlue);
    std::vector<bool> killed;
    tap(KEY_4);
    for (Enemy* enemy : blue) {
        shootAt(enemy);
        killed.push_back(waitForKill(enemy));
    }
    tap(KEY_2);
    for (Enemy* enemy : red) {
        shootAt(enemy);
        killed.push_back(waitForKill(enemy));
    }
    // One green shot paints block 2, the other kills the enemy far from it;
    // white shots glancing off the green block kill the two that patrol beside it.
    tap(KEY_3);
    teleport(glm::vec3(3.0f, 0.0f, 3.5f));
    aimAt(glm::vec3(0.0f, 0.5f, 3.5f));
    click();
    frames(20);
    Cube* block2 = nullptr;
    for (SceneObject* object : ::scene->objects)
        if (auto* cube = dynamic_cast<Cube*>(object); cube && cube->colorable)
            block2 = cube;
    const glm::vec3 block2Color = block2->color;
    shootAt(green[2]);
    killed.push_back(waitForKill(green[2]));
    tap(KEY_1);
    ricochetAt(green[0], 0.0f, glm::vec3(0.7f, 3.0f, -3.0f));
    killed.push_back(waitForKill(green[0]));
    ricochetAt(green[1], -10.0f, glm::vec3(-10.7f, 1.5f, 1.5f));
    killed.push_back(waitForKill(green[1]));
    const int enemiesLeft = enemyCount;

    // The exit: walk into the door from the platform in front of it.
    teleport(glm::vec3(-18.8f, 1.3f, -9.0f));
    aimAt(glm::vec3(-25.0f, 1.6f, -9.0f));
    script.press(KEY_W);
    for (int frame = 0; frame < 120 && !camera->reachedExit; ++frame)
        frames();
    script.release(KEY_W);
    const bool reached = camera->reachedExit;
    frames();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(greenAfterPickup, 2);
    EXPECT_EQ(redAfterPickup, 2);
    EXPECT_EQ(spawnAfterPickups, glm::vec3(-12.5f, 1.3f, -7.0f));
    EXPECT_EQ(countLines(printed, "- picked up 2 ammo-"), 2) << printed;
    EXPECT_EQ(block2Color, kGreen);
    EXPECT_EQ(killed, std::vector<bool>(7, true)) << printed;
    EXPECT_EQ(enemiesLeft, 0);
    EXPECT_EQ(countLines(printed, "-Enemy killed-"), 7) << printed;
    EXPECT_EQ(countLines(printed, "-You killed all Enemies! Find the Exit-"), 1) << printed;
    EXPECT_TRUE(reached);
    EXPECT_TRUE(gameWon);
    EXPECT_FALSE(gameOver);
}

}  // namespace
}  // namespace zenthra::scene
