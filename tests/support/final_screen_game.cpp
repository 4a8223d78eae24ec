// The real game, started on its game-over screen, or on its won screen when
// ZENTHRA_TEST_FINAL_SCREEN is "won": what a launcher meets when the player
// ends the game there, without the minutes of play that lead to it. With
// "door" it starts as the game does, but with every enemy gone and the
// player on the exit's platform, facing the door: a few steps win the game,
// which a test plays, records and plays back.
#include <cstdlib>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "app/game_loop.h"
#include "app/input.h"
#include "physics/bullet_convert.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

using zenthra::app::gameOver;
using zenthra::app::gameWon;
using zenthra::app::runGame;
using zenthra::app::startScreenActive;

namespace {

void beforeTheOpenDoor()
{
    for (zenthra::scene::SceneObject* object : scene->objects)
        if (auto* enemy = dynamic_cast<zenthra::scene::Enemy*>(object))
            enemy->leaveGame();
    zenthra::scene::enemyCount = 0;
    const glm::vec3 platform(-18.8f, 1.3f, -9.0f);
    btRigidBody* body = camera->getRigidBody();
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), zenthra::physics::toBullet(platform)));
    body->getMotionState()->setWorldTransform(body->getWorldTransform());
    camera->spawnPoint = platform;
    camera->horizontalAngle = -1.5708f;
    camera->updateLookVectors();
}

}  // namespace

int main(int argc, char** argv)
{
    const char* setting = std::getenv("ZENTHRA_TEST_FINAL_SCREEN");
    const std::string screen = setting ? setting : "";
    if (screen == "door")
        return runGame(argc, argv, beforeTheOpenDoor);
    startScreenActive = false;
    (screen == "won" ? gameWon : gameOver) = true;
    return runGame(argc, argv);
}
