#include "app/game_update.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/best_time.h"
#include "app/input.h"
#include "app/recorded_run.h"
#include "physics/physics_world.h"
#include "platform/input_device.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/game_events.h"
#include "scene/run_time.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::app {

using physics::stepPhysics;
using scene::runSteps;
using scene::runTimeText;

namespace {

// After a lost life the whole world stands still this long.
constexpr double kPenaltySeconds = 2.0;

std::string bestTimeOnScreen(const BestTime::Outcome& outcome)
{
    if (!bestTime.problem().empty())
        return (outcome.newBest ? "NEW BEST, NOT KEPT: " : "BEST TIME NOT KEPT: ") + bestTime.problem();
    if (outcome.newBest && outcome.previousSteps >= 0)
        return "NEW BEST TIME, BEFORE " + runTimeText(outcome.previousSteps);
    if (outcome.newBest)
        return "NEW BEST TIME";
    return "BEST " + runTimeText(bestTime.steps());
}

// The run is over: its time on the console and on the end screen, and a won
// run (not one played back) offered as the best.
void endRun()
{
    const long steps = runSteps();
    std::vector<std::string> lines{"TIME " + runTimeText(steps)};
    BestTime::Outcome outcome;
    if (gameWon && !gameOver && !recordedRun.playsBack() && !bestTime.path().empty()) {
        outcome = bestTime.offer(steps);
        lines.push_back(bestTimeOnScreen(outcome));
    }
    ::scene->endScreenLines = lines;
    scene::runEnded(runTimeText(steps));
}

struct NamedColor {
    glm::vec3 color;
    const char* name;
};

const NamedColor kCountedColors[] = {{scene::kRed, "red"}, {scene::kGreen, "green"}, {scene::kBlue, "blue"}};

// Said once a colour and game, the moment the last way to that colour goes:
// from then on R plays again during play too.
bool toldNoWay[3] = {};

void sayWhatCanNoLongerBeStopped()
{
    for (int i = 0; i < 3; ++i) {
        if (toldNoWay[i] || ::scene->shotsOfColorLeft(kCountedColors[i].color))
            continue;
        int enemies = 0;
        for (scene::SceneObject* object : ::scene->objects)
            enemies += !object->removeFlag && dynamic_cast<scene::Enemy*>(object) &&
                       object->color == kCountedColors[i].color;
        if (enemies == 0)
            continue;
        toldNoWay[i] = true;
        stuck = true;
        scene::noWayToStop(kCountedColors[i].name, enemies);
    }
}

}  // namespace

void resetUpdateState()
{
    for (bool& told : toldNoWay)
        told = false;
}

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
    if (gameOver || gameWon)
        endRun();
    stepPhysics(dt);
    // Below 15 frames a second the world slows down; so does all that moves with it.
    const double worldDt = std::min(dt, physics::kMaxStepsPerFrame * static_cast<double>(physics::kFixedStep));
    ::scene->update(worldDt);
    camera->update(worldDt);
    sayWhatCanNoLongerBeStopped();
}

}  // namespace zenthra::app
