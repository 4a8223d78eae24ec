#pragma once

#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace zenthra::scene {
class PhysicalSceneObject;
}  // namespace zenthra::scene

namespace zenthra::physics {

// The one Bullet world every solid thing of the game lives in, and the hook
// through which Bullet's contacts reach the game objects.
//
// The hook is the one place where this layer reaches up into the scene: a
// contact must end in the rules of the objects that touched, so the hook and
// the queue of leaving objects know PhysicalSceneObject (its collision hooks,
// its remove flag, its body and world) and nothing else of the scene.

extern btDefaultCollisionConfiguration* collisionConfiguration;
extern btCollisionDispatcher* dispatcher;
extern btDbvtBroadphase* broadphase;
extern btSequentialImpulseConstraintSolver* solver;
extern btDiscreteDynamicsWorld* dynamicsWorld;

// Objects that left the game since the last step. Bullet must not lose a body
// while it works through that body's pairs, so their bodies wait here and
// stepPhysics takes them out of the world once stepSimulation has returned.
extern std::vector<scene::PhysicalSceneObject*> leavingObjects;

// The five objects in their order, gravity (0, -10, 0).
void createPhysicsWorld();

// One call of stepSimulation: at most one fixed substep of 1/60 s. Bodies
// of objects that left the game, before or during the step, are out of the
// world when it returns.
void stepPhysics(double dt);

// Deletes the world, the dispatcher, the configuration, the broadphase and
// the solver, in that order, and clears the globals.
void destroyPhysicsWorld();

// Bullet's contact-added hook: hands each contact of a flagged body to the
// flagged object's onCollision, with the clock's time.
bool contactAddedCallback(btManifoldPoint& point, const btCollisionObjectWrapper* first, int partId0, int index0,
                          const btCollisionObjectWrapper* second, int partId1, int index1);

// Puts contactAddedCallback into Bullet's gContactAddedCallback.
void installContactCallback();

}  // namespace zenthra::physics
