#pragma once

#include <vector>

#include "platform/scripted_input.h"

class btRigidBody;

namespace zenthra::scene {
class SceneObject;
}  // namespace zenthra::scene

namespace zenthra::test {

// A physics world as the game builds it, with the game's contact hook and a
// clock that moves only as the test says. Objects made in the world must be
// deleted before it (declare them after it in a fixture).
class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    // One frame as the game runs it: the physics step of `dt`, then each
    // object's update; afterwards the clock moves on by `clockStep`.
    void frame(const std::vector<scene::SceneObject*>& objects, double dt = 1.0 / 60.0);

    // Whether the body is still one of the world's collision objects.
    bool contains(const btRigidBody* body) const;
    // Whether Bullet keeps contact points between the two bodies.
    bool touching(const btRigidBody* a, const btRigidBody* b) const;

    platform::ScriptedInput clock;
    double clockStep = 1.0 / 60.0;

private:
    platform::InputDevice* previousDevice;
};

// Tracks Bullet's allocations while it lives, so a test can tell whether a
// body, shape or motion state has been freed. Make it before any Bullet
// object and let it go after the last one.
class BulletAllocations {
public:
    BulletAllocations();
    ~BulletAllocations();
    BulletAllocations(const BulletAllocations&) = delete;
    BulletAllocations& operator=(const BulletAllocations&) = delete;

    bool live(const void* block) const;
};

}  // namespace zenthra::test
