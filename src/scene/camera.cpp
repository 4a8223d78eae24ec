/*
 * Moves the player's eye with a physics capsule and keeps the ammunition and life counters.
 * updateLookVectors turns the two angles into view axes, and update combines them with the body's
 * place into the view matrix, which it passes on to the frustum. The axes start at zero, so
 * updateLookVectors must run before the first update for lookAt to have a direction.
 */
#include "scene/camera.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "platform/screen_size.h"
#include "scene/game_colors.h"
#include "scene/game_events.h"

namespace zenthra {

using physics::toBullet;
using physics::toGlm;
using platform::screenHeight;
using platform::screenWidth;
using scene::kBlue;
using scene::kGreen;
using scene::kRed;

Camera::Camera(glm::vec3 startPosition)
    : PhysicalSceneObject(glm::mat4(1.0f), nullptr, kCamera), spawnPoint(startPosition), position(startPosition)
{
    rigidBody = createRigidBody();
    viewMatrix = glm::lookAt(position, glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    projectionMatrix = glm::perspective(glm::radians(60.0f), static_cast<float>(screenWidth) / screenHeight, 0.1f,
                                        40.0f);
    frustum = new scene::ViewFrustum();
}

Camera::~Camera() { delete frustum; }

btRigidBody* Camera::createRigidBody()
{
    // The capsule is 1.6 tall: 0.6 between the centres of its caps plus 0.5 at each end. The eye,
    // 0.3 above the centre, is thus 1.1 above its lowest point. The mass is tiny but not 0, which
    // would make the body static.
    btRigidBody* body = createBody(new btCapsuleShape(0.5f, 0.6f), 0.001f, position);
    body->setActivationState(DISABLE_DEACTIVATION);
    // No contact can turn the capsule, so it stays upright.
    body->setAngularFactor(btVector3(0, 0, 0));
    body->setFriction(0.0f);
    return body;
}

void Camera::update(double)
{
    btTransform transform;
    rigidBody->getMotionState()->getWorldTransform(transform);
    position = toGlm(transform.getOrigin()) + glm::vec3(0, 0.3f, 0);
    viewMatrix = glm::lookAt(position, position + direction, up);
    frustum->projection = projectionMatrix;
    frustum->view = viewMatrix;
}

void Camera::updateLookVectors()
{
    const float h = horizontalAngle;
    const float v = verticalAngle;
    // Angles 0 and 0 look along +z; the starting 3.14 looks almost exactly along -z. There `right`
    // is about +x, and the cross product gives +y for `up`.
    direction = glm::vec3(std::cos(v) * std::sin(h), std::sin(v), std::cos(v) * std::cos(h));
    right = glm::vec3(std::sin(h - 1.57f), 0, std::cos(h - 1.57f));
    up = glm::cross(right, direction);
}

void Camera::onCollision(PhysicalSceneObject* other, double time) { other->onHit(time); }

bool Camera::hasAmmo(glm::vec3 shotColor)
{
    if (shotColor == kRed)
        return redAmmo > 0;
    if (shotColor == kGreen)
        return greenAmmo > 0;
    if (shotColor == kBlue)
        return blueAmmo > 0;
    return true;
}

void Camera::useAmmo(glm::vec3 shotColor)
{
    if (shotColor == kRed)
        --redAmmo;
    else if (shotColor == kGreen)
        --greenAmmo;
    else if (shotColor == kBlue)
        --blueAmmo;
}

void Camera::loseLife(double time)
{
    // A hit at 10.0 shields the player through 12.0. Blocked hits leave hitTime alone, so lasting
    // contact still costs a life each time the 2 s run out.
    if (time - hitTime > 2.0) {
        --lives;
        scene::lifeLost(lives);
        hitTime = time;
    }
}

void Camera::respawn()
{
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(toBullet(spawnPoint));
    rigidBody->setWorldTransform(transform);
}

}  // namespace zenthra
