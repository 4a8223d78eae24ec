#include "physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include "platform/input_device.h"
// Upward on purpose: the contact hook hands contacts to the objects' rules.
#include "scene/physical_scene_object.h"

namespace zenthra::physics {
btDefaultCollisionConfiguration* collisionConfiguration = nullptr;
btCollisionDispatcher* dispatcher = nullptr;
btDbvtBroadphase* broadphase = nullptr;
btSequentialImpulseConstraintSolver* solver = nullptr;
btDiscreteDynamicsWorld* dynamicsWorld = nullptr;

std::vector<scene::PhysicalSceneObject*> leavingObjects;

namespace {

void removeLeavingBodies()
{
    for (scene::PhysicalSceneObject* object : leavingObjects)
        object->getWorld()->removeCollisionObject(object->getRigidBody());
    leavingObjects.clear();
}

}  // namespace

void createPhysicsWorld()
{
    collisionConfiguration = new btDefaultCollisionConfiguration();
    dispatcher = new btCollisionDispatcher(collisionConfiguration);
    broadphase = new btDbvtBroadphase();
    solver = new btSequentialImpulseConstraintSolver();
    dynamicsWorld = new btDiscreteDynamicsWorld(dispatcher, broadphase, solver, collisionConfiguration);
    dynamicsWorld->setGravity(btVector3(0, -10, 0));
}

void stepPhysics(double dt)
{
    // An object may also have left between two steps (a rule called from
    // outside a contact); its body must not take part in this step either.
    removeLeavingBodies();
    dynamicsWorld->stepSimulation(static_cast<float>(dt), 1, 1.0f / 60.0f);
    removeLeavingBodies();
}

void destroyPhysicsWorld()
{
    leavingObjects.clear();
    delete dynamicsWorld;
    dynamicsWorld = nullptr;
    delete dispatcher;
    dispatcher = nullptr;
    delete collisionConfiguration;
    collisionConfiguration = nullptr;
    delete broadphase;
    broadphase = nullptr;
    delete solver;
    solver = nullptr;
}

bool contactAddedCallback(btManifoldPoint&, const btCollisionObjectWrapper* first, int, int,
                          const btCollisionObjectWrapper* second, int, int)
{
    const btCollisionObject* firstBody = first->getCollisionObject();
    auto* firstObject = static_cast<scene::PhysicalSceneObject*>(firstBody->getUserPointer());
    auto* secondObject = static_cast<scene::PhysicalSceneObject*>(second->getCollisionObject()->getUserPointer());
    // Whoever left the game earlier in this step takes part in nothing more.
    if (firstObject->removeFlag || secondObject->removeFlag)
        return false;
    const double now = platform::time();
    if (firstBody->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK)
        firstObject->onCollision(secondObject, now);
    else
        secondObject->onCollision(firstObject, now);
    return false;
}

void installContactCallback() { gContactAddedCallback = contactAddedCallback; }

}  // namespace zenthra::physics
