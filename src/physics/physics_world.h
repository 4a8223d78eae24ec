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
// The hooks are the one place where this layer reaches up into the scene: a
// contact must end in the rules of the objects that touched, and a moving
// object holds its speed through every step of a frame, so the hooks and the
// queue of leaving objects know PhysicalSceneObject (its collision and step
// hooks, its remove flag, its body and world) and nothing else of the scene.
//
// The world runs in fixed steps of 1/60 s, as many as the time since the last
// frame calls for and at most kMaxStepsPerFrame a frame: the world keeps its
// speed at any frame rate from 15 a second up, and below that it slows down
// rather than let one long frame make the next one longer still.

extern btDefaultCollisionConfiguration* collisionConfiguration;
extern btCollisionDispatcher* dispatcher;
extern btDbvtBroadphase* broadphase;
extern btSequentialImpulseConstraintSolver* solver;
extern btDiscreteDynamicsWorld* dynamicsWorld;

// One step of the world, the single-precision 1/60 s.
constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kMaxStepsPerFrame = 4;

// Steps the world has taken since it was created: the physics clock. Times of
// play are counted in it, the same on every machine and at any frame rate.
extern long worldSteps;
inline double worldSeconds() { return static_cast<double>(worldSteps) * kFixedStep; }

// Objects that left the game since the last step. Bullet must not lose a body
// while it works through that body's pairs, so their bodies wait here and
// they leave the world between two steps.
extern std::vector<scene::PhysicalSceneObject*> leavingObjects;

// The five objects in their order, gravity (0, -10, 0).
void createPhysicsWorld();

// Advances the world by the fixed steps that `dt` seconds call for, at most
// kMaxStepsPerFrame; a frame shorter than a step adds up with the next ones,
// and the motion states show the bodies in between. Before each step every
// moving object's onStep holds its speed; an object that left the game, before
// or during a step, is out of the world before the next one. Returns the
// number of steps taken.
int stepPhysics(double dt);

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
