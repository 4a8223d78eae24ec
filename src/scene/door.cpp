/*
 * Lets the player out on contact once enemyCount, which Enemy lowers with each kill, has fallen
 * below 1. Otherwise the contact only reports that the exit is locked.
 */
#include "scene/door.h"

#include <btBulletDynamicsCommon.h>

#include "scene/camera.h"
#include "scene/enemy.h"
#include "scene/game_events.h"
#include "scene/shared_globals.h"

namespace zenthra::scene {

Door::Door(float x, float y, float z, float sizeX, float sizeY, float sizeZ)
    : BoxObject(kDoor, glm::vec3(x, y, z), 0.0f, blinnPhongShader, doorTexture, glm::vec3(sizeX, sizeY, sizeZ),
                glm::vec3(1.0f))
{
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

void Door::onCollision(PhysicalSceneObject* other, double time)
{
    if (other->getType() == kCamera) {
        auto* player = static_cast<Camera*>(other);
        // Either answer starts the wait: if a touch at 5.0 finds the exit locked, killing the last
        // enemy at 6.0 opens it only for a contact after 7.0.
        if (time - player->doorContactTime > 2.0) {
            if (enemyCount < 1)
                player->reachedExit = true;
            else
                exitStillLocked();
            player->doorContactTime = time;
        }
    }
    other->onHit(time);
}

}  // namespace zenthra::scene
