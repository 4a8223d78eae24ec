/*
 * Sets up the physics world and input clock that a test runs in, and separately records which
 * Bullet allocations are still live. TestWorld works through globals (the world, the contact
 * callback and the input device), so only one should exist at a time. BulletAllocations sends
 * Bullet's allocator through two functions that keep a set of block addresses, which live looks
 * up.
 */
#include "tests/support/test_world.h"

#include <cstdlib>
#include <unordered_set>

#include <btBulletDynamicsCommon.h>

#include "physics/physics_world.h"
#include "scene/scene_object.h"

namespace zenthra::test {

using physics::createPhysicsWorld;
using physics::destroyPhysicsWorld;
using physics::dispatcher;
using physics::dynamicsWorld;
using physics::installContactCallback;
using physics::stepPhysics;

// The device must be remembered before the body puts the test's clock in its place.
TestWorld::TestWorld() : previousDevice(platform::inputDevice)
{
    createPhysicsWorld();
    installContactCallback();
    platform::inputDevice = &clock;
    clock.setTime(10.0);
}

TestWorld::~TestWorld()
{
    destroyPhysicsWorld();
    gContactAddedCallback = nullptr;
    platform::inputDevice = previousDevice;
}

void TestWorld::frame(const std::vector<scene::SceneObject*>& objects, double dt)
{
    stepPhysics(dt);
    for (scene::SceneObject* object : objects)
        object->update(dt);
    clock.advance(clockStep);
}

bool TestWorld::contains(const btRigidBody* body) const
{
    const btCollisionObjectArray& bodies = dynamicsWorld->getCollisionObjectArray();
    for (int i = 0; i < bodies.size(); ++i)
        if (bodies[i] == body)
            return true;
    return false;
}

bool TestWorld::touching(const btRigidBody* a, const btRigidBody* b) const
{
    // A manifold can exist without contact points, so one alone does not prove a touch; the two
    // bodies may also stand in it in either order.
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        const bool pair = (manifold->getBody0() == a && manifold->getBody1() == b) ||
                          (manifold->getBody0() == b && manifold->getBody1() == a);
        if (pair && manifold->getNumContacts() > 0)
            return true;
    }
    return false;
}

namespace {

std::unordered_set<const void*>& liveBlocks()
{
    // Static, so the plain functions handed to Bullet can reach it.
    static std::unordered_set<const void*> blocks;
    return blocks;
}

void* trackedAlloc(size_t size, int alignment)
{
    void* block = nullptr;
    // posix_memalign rejects alignments smaller than a pointer, so 4 becomes 8 on a 64-bit system.
    if (posix_memalign(&block, static_cast<size_t>(alignment) < sizeof(void*) ? sizeof(void*) : alignment, size) != 0)
        return nullptr;
    liveBlocks().insert(block);
    return block;
}

void trackedFree(void* block)
{
    if (!block)
        return;
    liveBlocks().erase(block);
    std::free(block);
}

}  // namespace

BulletAllocations::BulletAllocations() { btAlignedAllocSetCustomAligned(trackedAlloc, trackedFree); }

// Null brings back Bullet's default allocator, whose free function does not fit blocks from
// trackedAlloc.
BulletAllocations::~BulletAllocations() { btAlignedAllocSetCustomAligned(nullptr, nullptr); }

bool BulletAllocations::live(const void* block) const { return liveBlocks().count(block) != 0; }

}  // namespace zenthra::test
