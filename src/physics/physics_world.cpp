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

long worldSteps = 0;
std::vector<scene::PhysicalSceneObject*> leavingObjects;

namespace {

void removeLeavingBodies()
{
    for (scene::PhysicalSceneObject* object : leavingObjects)
        object->getWorld()->removeCollisionObject(object->getRigidBody());
    leavingObjects.clear();
}

scene::PhysicalSceneObject* ownerOf(const btCollisionObject* body)
{
    return static_cast<scene::PhysicalSceneObject*>(body->getUserPointer());
}

void beforeStep(btDynamicsWorld* world, btScalar)
{
    btAlignedObjectArray<btRigidBody*>& bodies =
        static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        scene::PhysicalSceneObject* object = ownerOf(bodies[i]);
        if (object && !object->removeFlag)
            object->onStep();
    }
}

// Bullet calls this between its steps, outside its pairs, where a body may go.
void afterStep(btDynamicsWorld*, btScalar)
{
    removeLeavingBodies();
    ++worldSteps;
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
    dynamicsWorld->setInternalTickCallback(beforeStep, nullptr, true);
    dynamicsWorld->setInternalTickCallback(afterStep, nullptr, false);
    worldSteps = 0;
}

int stepPhysics(double dt)
{
    // An object may also have left between two frames (a rule called from
    // outside a contact); its body must not take part in the next step either.
    removeLeavingBodies();
    const long before = worldSteps;
    dynamicsWorld->stepSimulation(static_cast<float>(dt), kMaxStepsPerFrame, kFixedStep);
    return static_cast<int>(worldSteps - before);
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
    scene::PhysicalSceneObject* firstObject = ownerOf(firstBody);
    scene::PhysicalSceneObject* secondObject = ownerOf(second->getCollisionObject());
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
