// Long play on the real level: tens of thousands of frames of walking,
// jumping, shooting in every colour, every toggle and screen change and lost
// lives, after which memory has not grown and every rule still works.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include <btBulletDynamicsCommon.h>

#include "app/input.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "platform/screen_size.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/gun.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/level_play.h"
#include "tests/support/text_lines.h"

namespace zenthra::scene {

using app::gameOver;
using app::gunColor;
using app::triggerHeld;
using physics::dynamicsWorld;
using physics::toBullet;

namespace {

using test::countLines;

using namespace platform;

// A sanitizer build runs every frame several times slower; its soak is
// shorter, and its memory is the sanitizer's to judge (its quarantine of
// freed blocks grows resident memory on purpose).
#ifdef __SANITIZE_ADDRESS__
constexpr int kFrames = 6000;
constexpr bool kJudgeResidentMemory = false;
#else
constexpr int kFrames = 20400;
constexpr bool kJudgeResidentMemory = true;
#endif
constexpr int kWarmUpFrames = 2000;
// One round of play, 10 seconds of game clock.
constexpr int kRound = 600;
// Resident memory may move by allocator slack, not by what the game keeps.
constexpr double kAllowedGrowthMegabytes = 4.0;

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct ShotCounts {
    int white = 0, red = 0, green = 0, blue = 0;
    int total() const { return white + red + green + blue; }
};

// A small window keeps each frame cheap; the game draws for the size in the
// settings globals, so they are set before the process's window opens.
class SoakTest : public test::LevelPlay {
protected:
    void SetUp() override
    {
        savedWidth = screenWidth;
        savedHeight = screenHeight;
        screenWidth = 320;
        screenHeight = 240;
        LevelPlay::SetUp();
    }

    void TearDown() override
    {
        LevelPlay::TearDown();
        screenWidth = savedWidth;
        screenHeight = savedHeight;
    }

    // Whether a shot fired now would fly straight into an enemy. The soak
    // spares the enemies so that one is left for the last kill.
    bool enemyInLineOfFire()
    {
        const btVector3 from = toBullet(camera->position + camera->direction * 1.5f);
        const btVector3 to = toBullet(camera->position + camera->direction * 80.0f);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        dynamicsWorld->rayTest(from, to, hit);
        return hit.hasHit() &&
               dynamic_cast<Enemy*>(static_cast<PhysicalSceneObject*>(hit.m_collisionObject->getUserPointer())) !=
                   nullptr;
    }

    // The counted colours are topped up as the pickups would, to a handful:
    // the HUD draws a dot for every shot the player has.
    void chooseColour(int played)
    {
        const int keys[] = {KEY_1, KEY_2, KEY_3, KEY_4};
        for (int* ammo : {&camera->redAmmo, &camera->greenAmmo, &camera->blueAmmo})
            *ammo = std::max(*ammo, 4);
        script.setKey(keys[(played / 75) % 4], played % 75 < 2);
    }

    // Presses the button every third frame; a shot counts when the trigger
    // latched, which happens only when one was fired.
    void shoot(int frame, ShotCounts& shots)
    {
        const bool press = frame % 3 == 0 && !enemyInLineOfFire();
        script.setButton(MOUSE_BUTTON_LEFT, press);
        if (!press)
            return;
        const glm::vec3 colour = gunColor;
        const bool latchedBefore = triggerHeld;
        frames();
        if (latchedBefore || !triggerHeld)
            return;
        if (colour == kRed)
            ++shots.red;
        else if (colour == kGreen)
            ++shots.green;
        else if (colour == kBlue)
            ++shots.blue;
        else
            ++shots.white;
    }

    // Walking in every direction with sprints, jumps and a turning view,
    // the two toggles on and off, the help screen, and a life lost on the lava.
    void playRoundFrame(int frame)
    {
        script.setKey(KEY_W, frame < 150);
        script.setKey(KEY_LSHIFT, frame >= 75 && frame < 150);
        script.setKey(KEY_A, frame >= 150 && frame < 200);
        script.setKey(KEY_D, frame >= 200 && frame < 250);
        script.setKey(KEY_S, frame >= 250 && frame < 300);
        script.setKey(KEY_SPACE, frame % 90 < 5);
        script.moveMouse(frame < 300 ? 4 : -4, frame % 120 < 60 ? 1 : -1);
        script.setKey(KEY_F3, frame == 320 || frame == 360);
        script.setKey(KEY_F8, frame == 330 || frame == 370);
        script.setKey(KEY_F1, frame == 400);
        script.setKey(KEY_ENTER, frame == 430);
        if (frame == 450)
            teleport(glm::vec3(-14.5f, -3.0f, 0.5f));
        if (frame == kRound - 1) {
            camera->lives = 3;
            teleport(camera->spawnPoint);
        }
    }

    int savedWidth = 0;
    int savedHeight = 0;
};

TEST_F(SoakTest, LongPlayKeepsMemoryFlatAndEveryRuleWorking)
{
    ShotCounts shots;
    double residentAfterWarmUp = 0.0;
    const double startTime = script.time();
    testing::internal::CaptureStdout();
    for (int played = 0; played < kFrames; ++played) {
        const int frame = played % kRound;
        playRoundFrame(frame);
        chooseColour(played);
        shoot(frame, shots);
        if (!script.mouseButtonDown(MOUSE_BUTTON_LEFT))
            frames();
        if (played + 1 == kWarmUpFrames)
            residentAfterWarmUp = residentMegabytes();
    }
    script.releaseAll();
    runFor(2.5);  // past the hold of the round's last lost life
    const double residentAtTheEnd = residentMegabytes();
    const long framesRun = std::lround((script.time() - startTime) * 60.0);
    const std::string printed = testing::internal::GetCapturedStdout();

    // The rules at the end: a shot of an enemy's colour still kills it.
    const std::vector<Enemy*> reds = enemiesOfColor(kRed);
    const std::vector<Enemy*> greens = enemiesOfColor(kGreen);
    const std::vector<Enemy*> blues = enemiesOfColor(kBlue);
    const size_t survivors = reds.size() + greens.size() + blues.size();
    Enemy* last = !blues.empty()    ? blues.front()
                  : !reds.empty()   ? reds.front()
                  : !greens.empty() ? greens.front()
                                    : nullptr;
    bool lastKilled = false;
    testing::internal::CaptureStdout();
    if (last) {
        tap(last->color == kBlue ? KEY_4 : last->color == kRed ? KEY_2 : KEY_3);
        shootAt(last);
        lastKilled = waitForKill(last);
    }
    const std::string printedAtTheEnd = testing::internal::GetCapturedStdout();

    std::cout << "soak: " << framesRun << " frames, " << shots.total() << " shots fired (white " << shots.white
              << ", red " << shots.red << ", green " << shots.green << ", blue " << shots.blue << "), " << survivors
              << " of 7 enemies left, resident memory " << residentAfterWarmUp << " MB at frame " << kWarmUpFrames
              << " and " << residentAtTheEnd << " MB at the end" << std::endl;
    RecordProperty("frames", static_cast<int>(framesRun));
    RecordProperty("shots", shots.total());
    RecordProperty("residentKbAfterWarmUp", static_cast<int>(residentAfterWarmUp * 1024));
    RecordProperty("residentKbAtTheEnd", static_cast<int>(residentAtTheEnd * 1024));

    const int rounds = kFrames / kRound;
    EXPECT_GE(framesRun, kFrames);
    for (int count : {shots.white, shots.red, shots.green, shots.blue})
        EXPECT_GE(count, kFrames / 24) << "shots of every colour";
    if (kJudgeResidentMemory) {
        EXPECT_LT(residentAtTheEnd - residentAfterWarmUp, kAllowedGrowthMegabytes);
    }
    EXPECT_GE(countLines(printed, "-Lost one live!-"), rounds) << "a life lost in every round";
    EXPECT_EQ(countLines(printed, "WIREFRAME MODE - ON"), rounds);
    EXPECT_EQ(countLines(printed, "WIREFRAME MODE - OFF"), rounds);
    EXPECT_EQ(countLines(printed, "VIEW FRUSTUM CULLING - OFF"), rounds);
    EXPECT_EQ(countLines(printed, "VIEW FRUSTUM CULLING - ON"), rounds);
    EXPECT_EQ(countLines(printed, "GL ERROR DETECTED!!!"), 0);
    EXPECT_FALSE(gameOver);
    ASSERT_NE(last, nullptr) << "the soak's own shots left no enemy for the last kill";
    EXPECT_TRUE(lastKilled);
    EXPECT_EQ(countLines(printedAtTheEnd, "-Enemy killed-"), 1) << printedAtTheEnd;
    EXPECT_LT(::scene->projectiles.size(), 40u) << "spent shots leave the scene";
}

}  // namespace
}  // namespace zenthra::scene
