/*
 * Ties a scene object to its Bullet body from creation to destruction. A derived class builds the
 * body with createBody and stores the result in rigidBody, which leaveGame and the destructor both
 * dereference. Leaving only flags and queues the object; the destructor takes it off that queue.
 */
#include "scene/physical_scene_object.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "physics/bullet_convert.h"
#include "physics/physics_world.h"

namespace zenthra::scene {

using physics::dynamicsWorld;
using physics::leavingObjects;
using physics::toBullet;

PhysicalSceneObject::PhysicalSceneObject(const glm::mat4& model, Mesh* objectMesh, int typeTag)
    : SceneObject(model, objectMesh), world(dynamicsWorld), type(typeTag)
{
}

PhysicalSceneObject::~PhysicalSceneObject()
{
    // The queue holds plain pointers, so a destroyed object must not stay in it.
    leavingObjects.erase(std::remove(leavingObjects.begin(), leavingObjects.end(), this), leavingObjects.end());
    world->removeCollisionObject(rigidBody);
    // A Bullet body does not delete its shape or motion state, so both are fetched while the body
    // still exists.
    btMotionState* motionState = rigidBody->getMotionState();
    btCollisionShape* shape = rigidBody->getCollisionShape();
    delete rigidBody;
    delete shape;
    delete motionState;
}

void PhysicalSceneObject::onHit(double) {}

btRigidBody* PhysicalSceneObject::getRigidBody() { return rigidBody; }

void PhysicalSceneObject::setRigidBody(btRigidBody* body) { rigidBody = body; }

btDiscreteDynamicsWorld* PhysicalSceneObject::getWorld() { return world; }

int PhysicalSceneObject::getType() { return type; }

void PhysicalSceneObject::leaveGame()
{
    removeFlag = true;
    // Bullet builds the solver's islands only from pairs whose bodies both
    // respond, after the narrowphase that called us: the contact that made
    // the object leave already gives no impulse.
    rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Several contacts in one step can end here, yet the object is queued once.
    if (std::find(leavingObjects.begin(), leavingObjects.end(), this) == leavingObjects.end())
        leavingObjects.push_back(this);
}

btRigidBody* PhysicalSceneObject::createBody(btCollisionShape* shape, float mass, const glm::vec3& origin)
{
    btTransform start;
    start.setIdentity();
    start.setOrigin(toBullet(origin));
    btVector3 inertia(0, 0, 0);
    // Bullet treats mass 0 as static, with zero inertia; a moving body needs its shape's inertia
    // to turn.
    if (mass != 0.0f)
        shape->calculateLocalInertia(mass, inertia);
    auto* motionState = new btDefaultMotionState(start);
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionState, shape, inertia);
    auto* body = new btRigidBody(info);
    getWorld()->addRigidBody(body);
    body->setUserPointer(this);
    return body;
}

}  // namespace zenthra::scene
