/*
 * Plays the level by script: it places the player's body, turns the camera and fires by mouse
 * click, all through GameSession's frames. The shooting helpers build on teleport and aimAt, and
 * waitForKill then runs frames until the enemy leaves the scene's object list. playWholeGame
 * chains them from the pickups to the exit and notes the outcome of each step. Enemies keep
 * walking in every frame, so positions are read again after each teleport.
 */
#include "tests/support/level_play.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::test {

using physics::dynamicsWorld;
using physics::toBullet;
using physics::toGlm;
using scene::Enemy;
using scene::kBlue;
using scene::kGreen;
using scene::kRed;

void LevelPlay::SetUp()
{
    LevelView::SetUp();
    // Leaves the start screen, but only if the setup succeeded, since a frame needs a built level.
    if (!HasFatalFailure())
        tap(platform::KEY_ENTER);
}

// Sets the body and its motion state alike, so that neither brings back the old place, and stops
// any fall or walk. The frame at the end lets the game act on the move before a caller reads the
// camera's position.
void LevelPlay::teleport(const glm::vec3& position)
{
    btRigidBody* body = camera->getRigidBody();
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(position)));
    body->getMotionState()->setWorldTransform(body->getWorldTransform());
    body->setLinearVelocity(btVector3(0, 0, 0));
    frames();
}

// The horizontal angle is measured from +z towards +x, so a target straight along +x gives
// atan2(1, 0), a quarter turn. The target must differ from the camera's position, or the direction
// has no length to normalize.
void LevelPlay::aimAt(const glm::vec3& target)
{
    const glm::vec3 d = glm::normalize(target - camera->position);
    camera->horizontalAngle = std::atan2(d.x, d.z);
    camera->verticalAngle = std::asin(d.y);
}

std::vector<Enemy*> LevelPlay::enemiesOfColor(const glm::vec3& color)
{
    std::vector<Enemy*> found;
    for (scene::SceneObject* object : ::scene->objects) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (enemy && enemy->color == color)
            found.push_back(enemy);
    }
    return found;
}

glm::vec3 LevelPlay::bodyPosition(scene::PhysicalSceneObject* object)
{
    return toGlm(object->getRigidBody()->getWorldTransform().getOrigin());
}

// Compares the pointer without following it, so it can be asked about an enemy that has already
// been removed.
bool LevelPlay::alive(Enemy* enemy)
{
    return std::find(::scene->objects.begin(), ::scene->objects.end(), enemy) != ::scene->objects.end();
}

bool LevelPlay::waitForKill(Enemy* enemy)
{
    // Sixty frames are one second of game clock.
    for (int frame = 0; frame < 60 && alive(enemy); ++frame)
        frames();
    return !alive(enemy);
}

bool LevelPlay::clearLine(const glm::vec3& from, const glm::vec3& to)
{
    btCollisionWorld::ClosestRayResultCallback hit(toBullet(from), toBullet(to));
    dynamicsWorld->rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
    return !hit.hasHit();
}

void LevelPlay::aimFromBeside(Enemy* enemy)
{
    const glm::vec3 start = bodyPosition(enemy);
    glm::vec3 across = glm::normalize(glm::cross(enemy->walkDirection, glm::vec3(0, 1, 0)));
    glm::vec3 eye = start + across * 3.0f;
    // The ray ends 0.6 beyond the eye, 3.6 from the enemy, so a wall just behind the player's
    // place also rules out this side.
    if (!clearLine(start + across * 0.5f, eye + across * 0.6f)) {
        across = -across;
        eye = start + across * 3.0f;
    }
    teleport(eye - glm::vec3(0, 0.3f, 0));
    const glm::vec3 now = bodyPosition(enemy);
    const glm::vec3 velocity = toGlm(enemy->getRigidBody()->getLinearVelocity());
    // Aims ahead by the flight time, at 50 units a second, plus one frame. From 3 units away that
    // is 0.06 + 0.017 s, so an enemy walking at 2 units a second is led by about 0.15.
    aimAt(now + velocity * (glm::distance(now, camera->position) / 50.0f + 1.0f / 60.0f));
}

void LevelPlay::shootAt(Enemy* enemy)
{
    aimFromBeside(enemy);
    click();
}

void LevelPlay::ricochetAt(Enemy* enemy, float faceX, const glm::vec3& eye)
{
    const float towardsFace = faceX > bodyPosition(enemy).x ? 1.0f : -1.0f;
    // Waits up to ten seconds of game clock for the enemy to walk towards the face and come within
    // 0.6 of it.
    for (int frame = 0; frame < 600; ++frame) {
        const float gap = (faceX - bodyPosition(enemy).x) * towardsFace;
        if (enemy->walkDirection.x * towardsFace > 0 && gap < 0.6f)
            break;
        frames();
    }
    teleport(eye - glm::vec3(0, 0.3f, 0));
    const glm::vec3 at = bodyPosition(enemy);
    // The point lies 0.1 in front of the face and 0.4 of the way in z from the enemy to the eye.
    // In a mirror bounce that share is the enemy's distance from the face over the sum of both
    // distances: 0.47 / (0.47 + 0.7) is about 0.4. With an enemy at z 3.5 and the eye at 1.5, it
    // aims at z 2.7.
    aimAt(glm::vec3(faceX - towardsFace * 0.1f, at.y, at.z - (at.z - eye.z) * 0.4f));
    click();
}

WholeGame LevelPlay::playWholeGame()
{
    WholeGame game;
    teleport(glm::vec3(0.5f, 3.55f, 18.5f));
    frames(2);
    game.greenAfterPickup = ::camera->greenAmmo;
    teleport(glm::vec3(-12.5f, 1.3f, -7.0f));
    frames(2);
    game.redAfterPickup = ::camera->redAmmo;
    game.spawnAfterPickups = ::camera->spawnPoint;

    // The lists are taken before the first kill, so the fixed indices into green below keep their
    // meaning. They need at least three green enemies.
    std::vector<Enemy*> green = enemiesOfColor(kGreen), red = enemiesOfColor(kRed), blue = enemiesOfColor(kBlue);
    tap(platform::KEY_4);
    for (Enemy* enemy : blue) {
        shootAt(enemy);
        game.killed.push_back(waitForKill(enemy));
    }
    tap(platform::KEY_2);
    for (Enemy* enemy : red) {
        shootAt(enemy);
        game.killed.push_back(waitForKill(enemy));
    }
    // One green shot paints block 2, the other kills the enemy far from it.
    tap(platform::KEY_3);
    teleport(glm::vec3(3.0f, 0.0f, 3.5f));
    aimAt(glm::vec3(0.0f, 0.5f, 3.5f));
    click();
    frames(20);
    for (scene::SceneObject* object : ::scene->objects)
        if (auto* cube = dynamic_cast<scene::Cube*>(object); cube && cube->colorable)
            game.block2Color = cube->color;
    shootAt(green[2]);
    game.killed.push_back(waitForKill(green[2]));
    tap(platform::KEY_1);
    ricochetAt(green[0], 0.0f, glm::vec3(0.7f, 3.0f, -3.0f));
    game.killed.push_back(waitForKill(green[0]));
    ricochetAt(green[1], -10.0f, glm::vec3(-10.7f, 1.5f, 1.5f));
    game.killed.push_back(waitForKill(green[1]));
    game.enemiesLeft = scene::enemyCount;

    // The exit: walk into the door from the platform in front of it.
    teleport(glm::vec3(-18.8f, 1.3f, -9.0f));
    aimAt(glm::vec3(-25.0f, 1.6f, -9.0f));
    script.press(platform::KEY_W);
    // Walks for two seconds at most; the key stays down across the frames and is released whether
    // or not the exit was reached.
    for (int frame = 0; frame < 120 && !::camera->reachedExit; ++frame)
        frames();
    script.release(platform::KEY_W);
    game.reachedExit = ::camera->reachedExit;
    return game;
}

}  // namespace zenthra::test
