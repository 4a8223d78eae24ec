#include "support/level_play.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "platform/key_codes.h"
#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::test {

using scene::Enemy;

void LevelPlay::SetUp()
{
    LevelView::SetUp();
    if (!HasFatalFailure())
        tap(platform::KEY_ENTER);
}

void LevelPlay::teleport(const glm::vec3& position)
{
    btRigidBody* body = camera->getRigidBody();
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(position)));
    body->getMotionState()->setWorldTransform(body->getWorldTransform());
    body->setLinearVelocity(btVector3(0, 0, 0));
    frames();
}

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

bool LevelPlay::alive(Enemy* enemy)
{
    return std::find(::scene->objects.begin(), ::scene->objects.end(), enemy) != ::scene->objects.end();
}

bool LevelPlay::waitForKill(Enemy* enemy)
{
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

void LevelPlay::shootAt(Enemy* enemy)
{
    const glm::vec3 start = bodyPosition(enemy);
    glm::vec3 across = glm::normalize(glm::cross(enemy->walkDirection, glm::vec3(0, 1, 0)));
    glm::vec3 eye = start + across * 3.0f;
    if (!clearLine(start + across * 0.5f, eye + across * 0.6f)) {
        across = -across;
        eye = start + across * 3.0f;
    }
    teleport(eye - glm::vec3(0, 0.3f, 0));
    const glm::vec3 now = bodyPosition(enemy);
    const glm::vec3 velocity = toGlm(enemy->getRigidBody()->getLinearVelocity());
    aimAt(now + velocity * (glm::distance(now, camera->position) / 50.0f + 1.0f / 60.0f));
    click();
}

}  // namespace zenthra::test
