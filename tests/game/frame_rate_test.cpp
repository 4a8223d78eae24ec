// The world at its own speed whatever the frame rate: the same input played
// through the game's own input handling and update at 60, 45, 30 and 20
// frames a second leaves the same world behind.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "app/game_update.h"
#include "app/input.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/item.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/game_session.h"

namespace zenthra {

using app::handleInput;
using app::updateGame;
using physics::toGlm;
using physics::worldSeconds;
using namespace platform;

namespace {

// Every change of input falls on a multiple of 0.2 s, where a frame starts
// at each of the rates below, so every rate holds each key for the same time.
// The rules that read the clock once a frame (the end of a jump's half speed)
// decide up to a frame later at a lower rate, so they come due while no key
// that they change is held. The player is at rest at the end.
struct Hold {
    double from;
    double to;
    int key;  // a key code, or -1 for the left mouse button
};

constexpr int kTrigger = -1;

// Enter, a step to the right into the patrol of the blue enemy ahead, white
// and blue shots at it, a walk forward with a jump and a sprint, a step aside
// and back.
const Hold kHolds[] = {
    {0.0, 0.2, KEY_ENTER}, {0.2, 0.6, KEY_A},     {0.8, 1.0, kTrigger},   {1.2, 1.4, kTrigger}, {1.6, 1.8, kTrigger},
    {2.0, 2.2, KEY_4},     {2.2, 2.4, kTrigger},  {2.6, 2.8, kTrigger},   {3.0, 3.2, kTrigger}, {3.4, 3.6, kTrigger},
    {3.8, 4.8, KEY_W},     {3.8, 4.0, KEY_SPACE}, {4.4, 4.8, KEY_LSHIFT}, {5.2, 5.6, KEY_D},    {5.6, 6.0, KEY_S},
};

struct Turn {
    double at;
    int dx;
    int dy;
};

// From facing -z to facing +z on the start screen.
const Turn kTurns[] = {{0.0, -628, 0}};

constexpr double kPlaySeconds = 6.4;

struct World {
    glm::vec3 player{0.0f};
    std::vector<glm::vec3> enemies;
    std::vector<glm::mat4> items;
    std::string console;
    double worldTime = 0.0;
};

constexpr double kTiny = 1e-9;

struct Jump {
    float height = 0.0f;
    float length = 0.0f;
};

struct Rate {
    const char* name;
    double frameSeconds;
};

class FrameRateTest : public test::GameSession {
protected:
    void setInputAt(double t)
    {
        script.releaseAll();
        for (const Hold& hold : kHolds) {
            const bool down = t >= hold.from && t < hold.to;
            if (hold.key == kTrigger)
                script.setButton(MOUSE_BUTTON_LEFT, down);
            else if (down)
                script.press(hold.key);
        }
    }

    void turnBetween(double from, double to)
    {
        for (const Turn& turn : kTurns)
            if (turn.at >= from && turn.at < to)
                script.moveMouse(turn.dx, turn.dy);
    }

    // One frame as the game loop runs it, without the drawing, at `t` seconds
    // of play.
    void frame(double t, double frameSeconds)
    {
        turnBetween(t - frameSeconds, t);
        script.advance(frameSeconds);
        handleInput();
        updateGame(frameSeconds);
    }

    World play(double frameSeconds)
    {
        rebuildLevel([] {});
        script.setFrameStep(0.0);
        testing::internal::CaptureStdout();
        // A frame's time is counted from its index, so that 1/45 s frames
        // add no rounding of their own.
        for (int i = 0; i * frameSeconds < kPlaySeconds - kTiny; ++i) {
            const double t = i * frameSeconds + kTiny;
            setInputAt(t);
            frame(t, frameSeconds);
        }
        World world;
        world.console = testing::internal::GetCapturedStdout();
        world.worldTime = worldSeconds();
        world.player = toGlm(::camera->getRigidBody()->getWorldTransform().getOrigin());
        for (scene::SceneObject* object : ::scene->objects)
            if (auto* enemy = dynamic_cast<scene::Enemy*>(object))
                world.enemies.push_back(toGlm(enemy->getRigidBody()->getWorldTransform().getOrigin()));
        for (scene::SceneObject* item : ::scene->items)
            world.items.push_back(item->modelMatrix);
        return world;
    }

    // Enter, then a jump from standing with W held from the moment of the
    // jump on: its highest point within 0.8 s of the clock, and how far it
    // carries to where it comes down to its height again.
    Jump jump(double frameSeconds)
    {
        rebuildLevel([] {});
        script.setFrameStep(0.0);
        const double jumpAt = 0.4;
        Jump result;
        glm::vec3 start(0.0f);
        for (int i = 0; i * frameSeconds < jumpAt + 1.6; ++i) {
            const double t = i * frameSeconds + kTiny;
            script.releaseAll();
            if (t < 0.2)
                script.press(KEY_ENTER);
            if (t >= jumpAt)
                script.press(KEY_W);
            if (t >= jumpAt && t < jumpAt + frameSeconds)
                script.press(KEY_SPACE);
            const btRigidBody* body = ::camera->getRigidBody();
            if (t < jumpAt + frameSeconds)
                start = toGlm(body->getWorldTransform().getOrigin());
            frame(t, frameSeconds);
            const glm::vec3 at = toGlm(body->getWorldTransform().getOrigin());
            const glm::vec3 v = toGlm(body->getLinearVelocity());
            if (t >= jumpAt && t < jumpAt + 0.8)
                result.height = std::max(result.height, at.y - start.y);
            // Falling and still above the start: where the fall would end.
            if (t >= jumpAt && v.y < 0.0f && at.y > start.y) {
                const float g = 10.0f;
                const float fall = (v.y + std::sqrt(v.y * v.y + 2.0f * g * (at.y - start.y))) / g;
                result.length = glm::length(glm::vec2(at.x + v.x * fall - start.x, at.z + v.z * fall - start.z));
            }
        }
        return result;
    }
};

std::string describe(const glm::vec3& v)
{
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

// Bullet counts the time it owes the world in single precision, so at 45 and
// 20 frames a second it falls one step (1/60 s) behind and stays there: what
// still moves at the end is one step of its speed off, an enemy one step of
// its patrol (3 units a second). The player, at rest, is where the reference
// is, and the pickups, which turn by the frame's time, only differ by the
// rounding of their turns.
constexpr float kAtRest = 1e-3f;
constexpr float kOneStepOfPatrol = 3.0f / 60.0f + 1e-3f;
constexpr float kTurnRounding = 1e-4f;

TEST_F(FrameRateTest, TheSameInputLeavesTheSameWorldAtEveryFrameRate)
{
    const World reference = play(1.0 / 60.0);
    ASSERT_NE(reference.console.find("-Enemy killed-"), std::string::npos) << "the blue enemy ahead was not hit\n"
                                                                           << reference.console;
    const Rate rates[] = {{"45 fps", 1.0 / 45.0}, {"30 fps", 1.0 / 30.0}, {"20 fps", 1.0 / 20.0}};
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.name);
        const World world = play(rate.frameSeconds);
        EXPECT_EQ(world.console, reference.console);
        EXPECT_NEAR(world.worldTime, reference.worldTime, 1.5 / 60.0) << "the world fell behind or ran ahead";
        EXPECT_LT(glm::distance(world.player, reference.player), kAtRest)
            << describe(world.player) << " against " << describe(reference.player);
        ASSERT_EQ(world.enemies.size(), reference.enemies.size());
        for (size_t i = 0; i < world.enemies.size(); ++i)
            EXPECT_LT(glm::distance(world.enemies[i], reference.enemies[i]), kOneStepOfPatrol)
                << "enemy " << i << " " << describe(world.enemies[i]) << " against " << describe(reference.enemies[i]);
        ASSERT_EQ(world.items.size(), reference.items.size());
        for (size_t i = 0; i < world.items.size(); ++i)
            for (int column = 0; column < 3; ++column)
                EXPECT_LT(glm::distance(world.items[i][column], reference.items[i][column]), kTurnRounding)
                    << "item " << i << " turned otherwise";
    }
}

TEST_F(FrameRateTest, AJumpReachesTheSameHeightAndLengthAtEveryFrameRate)
{
    const Jump reference = jump(1.0 / 60.0);
    // A jump of 5 units a second against a gravity of 10 rises 1.25 (a little
    // less in steps of 1/60 s); at half
    // speed it carries 4 units a second for its second in the air.
    ASSERT_NEAR(reference.height, 1.25f, 0.05f);
    ASSERT_NEAR(reference.length, 4.0f, 0.1f);
    const Rate rates[] = {{"45 fps", 1.0 / 45.0}, {"30 fps", 1.0 / 30.0}, {"20 fps", 1.0 / 20.0}};
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.name);
        const Jump other = jump(rate.frameSeconds);
        EXPECT_NEAR(other.height, reference.height, 0.02f * reference.height);
        EXPECT_NEAR(other.length, reference.length, 0.02f * reference.length);
    }
}

}  // namespace
}  // namespace zenthra
