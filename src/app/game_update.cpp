#include "app/game_update.h"

#include <algorithm>

#include "app/input.h"
#include "physics/physics_world.h"
#include "platform/input_device.h"
#include "scene/camera.h"
#include "scene/game_events.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::app {

using physics::stepPhysics;

namespace {

// After a lost life the whole world stands still this long.
constexpr double kPenaltySeconds = 2.0;

}  // namespace

void updateGame(double dt)
{
    if (aScreenIsUp())
        return;
    if (platform::time() - camera->hitTime < kPenaltySeconds)
        return;
    if (camera->hitTime != 0.0) {
        camera->respawn();
        if (camera->lives < 1) {
            gameOver = true;
            scene::gameLost();
        }
        camera->hitTime = 0.0;
    }
    if (camera->reachedExit) {
        gameWon = true;
        // Reached as the last life ran out, the game is lost: its screen is the one shown.
        if (!gameOver)
            scene::exitReached();
    }
    stepPhysics(dt);
    // Below 15 frames a second the world slows down; so does all that moves with it.
    const double worldDt = std::min(dt, physics::kMaxStepsPerFrame * static_cast<double>(physics::kFixedStep));
    ::scene->update(worldDt);
    camera->update(worldDt);
}

}  // namespace zenthra::app
