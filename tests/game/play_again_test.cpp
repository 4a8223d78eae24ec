// R on the game-over and the won screen builds the level afresh in the same
// process: the world as at the program's start, and nothing of the game
// before left behind, in memory, in the driver, in the sound or in the
// physics world.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <AL/al.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include "app/input.h"
#include "audio/sound_system.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "render/gl.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/item.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/game_session.h"
#include "tests/support/text_lines.h"

namespace zenthra {

using app::gameOver;
using app::gameWon;
using app::startScreenActive;
using audio::sound;
using physics::toGlm;
using namespace platform;

namespace {

using test::countLines;

// What a game is made of as it starts, to be found again after R.
struct Start {
    glm::vec3 player{0.0f};
    std::vector<glm::vec3> bodies;
    int lives = 0;
    int redAmmo = 0, greenAmmo = 0, blueAmmo = 0;
    int enemies = 0;
    size_t items = 0;
    size_t objects = 0;
    int bodiesInTheWorld = 0;
    long runSteps = 0;
};

Start startOfTheGame()
{
    Start start;
    start.player = toGlm(::camera->getRigidBody()->getWorldTransform().getOrigin());
    for (scene::SceneObject* object : ::scene->objects)
        if (auto* physical = dynamic_cast<scene::PhysicalSceneObject*>(object))
            start.bodies.push_back(toGlm(physical->getRigidBody()->getWorldTransform().getOrigin()));
    start.lives = ::camera->lives;
    start.redAmmo = ::camera->redAmmo;
    start.greenAmmo = ::camera->greenAmmo;
    start.blueAmmo = ::camera->blueAmmo;
    start.enemies = scene::enemyCount;
    start.items = ::scene->items.size();
    start.objects = ::scene->objects.size();
    start.bodiesInTheWorld = physics::dynamicsWorld->getNumCollisionObjects();
    start.runSteps = physics::worldSteps;
    return start;
}

// The names the driver holds of each kind of object, counted by asking it
// of every name up to one far past any the game makes.
struct DriverObjects {
    int textures = 0, buffers = 0, vertexArrays = 0, programs = 0, shaders = 0, framebuffers = 0, renderbuffers = 0;
    int sources = 0;
    bool operator==(const DriverObjects& o) const
    {
        return textures == o.textures && buffers == o.buffers && vertexArrays == o.vertexArrays &&
               programs == o.programs && shaders == o.shaders && framebuffers == o.framebuffers &&
               renderbuffers == o.renderbuffers && sources == o.sources;
    }
};

DriverObjects countDriverObjects()
{
    DriverObjects count;
    for (GLuint name = 1; name < 20000; ++name) {
        count.textures += glIsTexture(name);
        count.buffers += glIsBuffer(name);
        count.vertexArrays += glIsVertexArray(name);
        count.programs += glIsProgram(name);
        count.shaders += glIsShader(name);
        count.framebuffers += glIsFramebuffer(name);
        count.renderbuffers += glIsRenderbuffer(name);
        count.sources += alIsSource(name);
    }
    return count;
}

std::ostream& operator<<(std::ostream& out, const DriverObjects& c)
{
    return out << c.textures << " textures, " << c.buffers << " buffers, " << c.vertexArrays << " vertex arrays, "
               << c.programs << " programs, " << c.shaders << " shaders, " << c.framebuffers << " framebuffers, "
               << c.renderbuffers << " renderbuffers, " << c.sources << " sources";
}

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class PlayAgainTest : public test::GameSession {
protected:
    void SetUp() override
    {
        GameSession::SetUp();
        if (HasFatalFailure())
            return;
        // With the sound mixed into memory, so that its sources count too.
        rebuildLevel([] {
            sound.openLoopback();
            sound.loadSounds();
        });
    }

    void TearDown() override
    {
        GameSession::TearDown();
        sound.shutdown();
    }

    // Into play, a few shots and steps, then the last life lost: the game-over screen.
    void playToGameOver()
    {
        tap(KEY_ENTER);
        script.press(KEY_W);
        for (int i = 0; i < 3; ++i)
            click();
        script.release(KEY_W);
        ::camera->lives = 1;
        ::camera->loseLife(script.time());
        // The world stands still for the two seconds after the hit.
        script.advance(2.0);
        frames(2);
        ASSERT_TRUE(gameOver);
    }

    // On the game-over screen, once the driver has let go of what it drew
    // with: the resident memory.
    double settledMegabytes()
    {
        frames(3);
        glFinish();
        return residentMegabytes();
    }
};

TEST_F(PlayAgainTest, RonTheGameOverScreenStartsTheGameAsTheProgramDoes)
{
    const Start first = startOfTheGame();
    playToGameOver();
    testing::internal::CaptureStdout();
    tap(KEY_R);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(startScreenActive) << "a new game begins on the start screen";
    EXPECT_FALSE(gameOver);
    EXPECT_EQ(printed, "");
    const Start again = startOfTheGame();
    EXPECT_EQ(again.player, first.player);
    EXPECT_EQ(again.bodies, first.bodies);
    EXPECT_EQ(again.lives, 3);
    EXPECT_EQ(again.blueAmmo, first.blueAmmo);
    EXPECT_EQ(again.redAmmo + again.greenAmmo, 0);
    EXPECT_EQ(again.enemies, 7);
    EXPECT_EQ(again.items, first.items);
    EXPECT_EQ(again.objects, first.objects);
    EXPECT_EQ(again.bodiesInTheWorld, first.bodiesInTheWorld);
    EXPECT_EQ(again.runSteps, 0);
    EXPECT_TRUE(::scene->projectiles.empty());

    // The new game plays: Enter leaves its start screen and the world moves.
    tap(KEY_ENTER);
    runFor(0.5);
    EXPECT_FALSE(startScreenActive);
    EXPECT_GT(physics::worldSteps, 20);
}

TEST_F(PlayAgainTest, RDoesNothingOnTheStartScreenOrInPlay)
{
    tap(KEY_R);
    EXPECT_TRUE(startScreenActive);
    tap(KEY_ENTER);
    runFor(0.5);
    const long steps = physics::worldSteps;
    tap(KEY_R);
    EXPECT_FALSE(startScreenActive);
    EXPECT_GT(physics::worldSteps, steps) << "the game went on";
}

TEST_F(PlayAgainTest, RonTheWonScreenPlaysAgainToo)
{
    tap(KEY_ENTER);
    ::camera->reachedExit = true;
    frames(2);
    ASSERT_TRUE(gameWon);
    tap(KEY_R);
    EXPECT_TRUE(startScreenActive);
    EXPECT_FALSE(gameWon);
    EXPECT_FALSE(::camera->reachedExit);
}

// While the painted block is blue, or the last blue shot flies, blue can
// still be had; once neither is, the game says so, once, and R plays again
// in the middle of play.
TEST_F(PlayAgainTest, OnceAnEnemyCanNoLongerBeStoppedTheGameSaysSoAndRPlaysAgain)
{
    const std::string noWay = "No way left to stop the 2 blue enemies: R plays again";
    tap(KEY_ENTER);
    runFor(0.2);
    scene::SceneObject* block = nullptr;
    for (scene::SceneObject* object : ::scene->objects)
        block = object->colorable ? object : block;
    ASSERT_NE(block, nullptr);
    testing::internal::CaptureStdout();
    block->color = scene::kBlue;
    ::camera->blueAmmo = 0;
    runFor(0.5);
    EXPECT_EQ(countLines(testing::internal::GetCapturedStdout(), noWay), 0) << "the block is blue";

    block->color = scene::kWhite;
    ::camera->blueAmmo = 1;
    testing::internal::CaptureStdout();
    tap(KEY_4);
    click();
    ASSERT_EQ(::scene->projectiles.size(), 1u);
    EXPECT_EQ(countLines(testing::internal::GetCapturedStdout(), noWay), 0) << "the last blue shot flies";

    testing::internal::CaptureStdout();
    runFor(1.0);
    tap(KEY_R);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(::scene->projectiles.empty() || startScreenActive);
    EXPECT_EQ(countLines(printed, noWay), 1) << printed;
    EXPECT_TRUE(startScreenActive) << "R played again";
    EXPECT_EQ(::camera->blueAmmo, 5);
}

// Ten games in a row: each of them builds the level and plays a little,
// and none leaves memory, driver objects, sources or bodies behind. The
// driver holds a few megabytes more or less from one moment to the next, so
// the memory is the least of three games, the first against the last.
TEST_F(PlayAgainTest, TenGamesInARowKeepMemoryAndEveryCountFlat)
{
    std::vector<double> megabytes;
    DriverObjects firstCounts;
    int firstBodies = 0;
    for (int game = 0; game < 12; ++game) {
        if (game > 0)
            tap(KEY_R);
        playToGameOver();
        if (HasFatalFailure())
            return;
        megabytes.push_back(settledMegabytes());

        if (game == 0) {
            firstCounts = countDriverObjects();
            firstBodies = physics::dynamicsWorld->getNumCollisionObjects();
        }
    }
    EXPECT_TRUE(countDriverObjects() == firstCounts) << countDriverObjects() << "\nagainst " << firstCounts;
    EXPECT_EQ(physics::dynamicsWorld->getNumCollisionObjects(), firstBodies);
    for (double m : megabytes)
        std::cerr << m << " ";
    std::cerr << "\n";
#ifndef __SANITIZE_ADDRESS__
    // A sanitizer build keeps freed memory aside until a quarantine of its
    // own is full, so there what is resident says nothing of what the game
    // keeps; its leak check at the end does instead.
    const double first = *std::min_element(megabytes.begin(), megabytes.begin() + 3);
    const double last = *std::min_element(megabytes.end() - 3, megabytes.end());
    EXPECT_LT(last - first, 5.0) << first << " MB in the first games, " << last << " in the last";
#endif
}

}  // namespace
}  // namespace zenthra
