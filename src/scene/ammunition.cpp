/*
 * Fires the player's shots and decides what a shot does at each contact. fireShot checks the
 * ammunition, creates the sphere, hands it to the scene and pays for it; from then on update
 * copies the body's transform into the model matrix and onCollision applies the colour rules. The
 * shot's colour and colorTime together tell which rule holds.
 */
#include "scene/ammunition.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/mesh.h"
#include "scene/camera.h"
#include "scene/game_colors.h"
#include "scene/game_events.h"
#include "scene/gun.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

using physics::toBullet;
using physics::toGlm;

Ammunition::Ammunition(float sphereRadius, float x, float y, float z)
    : PhysicalSceneObject(glm::mat4(1.0f), ammunitionMesh, kAmmunition), radius(sphereRadius)
{
    const float collisionRadius = static_cast<float>(1.3 * static_cast<double>(radius));
    rigidBody = createBody(new btSphereShape(collisionRadius), 1.0f, glm::vec3(x, y, z));
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    rigidBody->setRestitution(0.5f);
}

void Ammunition::update(double)
{
    btTransform transform;
    rigidBody->getMotionState()->getWorldTransform(transform);
    modelMatrix = glm::scale(toGlm(transform), glm::vec3(radius));
}

void Ammunition::onCollision(PhysicalSceneObject* other, double time)
{
    // A coloured shot never sets colorTime, so its first contact lands here. A white shot touching
    // something at 10.0 records that time; contacts up to 10.5 leave it flying, and one at 10.6
    // ends it.
    if (colorTime == 0.0 && color != kWhite) {
        if (other->colorable)
            other->color = color;
        leaveGame();
    } else if (colorTime == 0.0) {
        color = other->color;
        colorTime = time;
        // Off the painted block a white shot flies on in its colour; the
        // player hears which shots did.
        if (other->colorable && other->color != kWhite)
            ricochet(toGlm(rigidBody->getWorldTransform().getOrigin()));
    } else if (time - colorTime > 0.5) {
        leaveGame();
    }
    // Runs after the colours have been exchanged, whichever branch was taken.
    other->onHit(time);
}

void Ammunition::onHit(double) { leaveGame(); }

bool fireShot(glm::vec3& gunColor)
{
    if (!camera->hasAmmo(gunColor))
        return false;
    const glm::vec3 start = camera->position + camera->direction * 1.5f;
    auto* shot = new Ammunition(0.1f, start.x, start.y, start.z);
    shot->color = gunColor;
    ::scene->addProjectile(shot);
    shot->getRigidBody()->setLinearVelocity(toBullet(camera->direction * 50.0f));
    shotFired(gunColor, start);
    camera->useAmmo(gunColor);
    // Tested after the shot is paid for, so firing the last one turns the gun white at once.
    // `gunColor` is the caller's variable; the shot and shotFired have already used the old
    // colour.
    if (!camera->hasAmmo(gunColor)) {
        gunColor = kWhite;
        gun->setTexture(gunWhiteTexture);
    }
    return true;
}

}  // namespace zenthra::scene
