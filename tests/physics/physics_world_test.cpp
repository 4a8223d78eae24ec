/*
 * Drops and overlaps small balls in a Bullet world, then compares their logged contact calls,
 * velocities and membership of the world with what each case should give. A contact travels from
 * the world's step through contactAddedCallback to the flagged ball's onCollision, which passes it
 * to the other ball's onHit, so the two logs together show the whole path. Leaving objects wait in
 * leavingObjects and are taken out around the steps. The cases share the physics globals, so a
 * world has to exist before a ball is made, and balls go before their world does.
 */
#include "physics/physics_world.h"

#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "physics/bullet_convert.h"
#include "scene/physical_scene_object.h"
#include "tests/support/test_world.h"

using zenthra::render::Shader;
using zenthra::render::Texture;

namespace zenthra::scene {

using physics::broadphase;
using physics::collisionConfiguration;
using physics::contactAddedCallback;
using physics::createPhysicsWorld;
using physics::destroyPhysicsWorld;
using physics::dispatcher;
using physics::dynamicsWorld;
using physics::leavingObjects;
using physics::solver;
using physics::stepPhysics;
using physics::toGlm;
using physics::worldSeconds;
using physics::worldSteps;

namespace {

// A ball that writes down every contact call it gets, and may leave the game
// at its first one.
class Probe : public PhysicalSceneObject {
public:
    // The other pointer serves only as an identity to compare; it is null for onHit, which is not
    // told who struck.
    struct Call {
        std::string what;
        const PhysicalSceneObject* other;
        double time;
    };

    Probe(glm::vec3 at, float mass, bool flagged, bool leavesOnContact = false)
        : PhysicalSceneObject(glm::mat4(1.0f), nullptr, kCube), leaves(leavesOnContact)
    {
        // With a radius of 0.5 two balls touch when their centres are 1.0 apart, which is what the
        // distances in the tests rely on. Bullet treats a mass of 0 as a static body that gravity
        // does not move.
        rigidBody = createBody(new btSphereShape(0.5f), mass, at);
        // Bullet calls gContactAddedCallback only for a pair in which at least one body carries
        // this flag. It is added to the flags already set, so that a static body stays static.
        if (flagged)
            rigidBody->setCollisionFlags(rigidBody->getCollisionFlags() |
                                         btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }

    void update(double) override {}
    Texture* getTexture() override { return nullptr; }
    Shader* getShader() override { return nullptr; }
    // The call is logged before the ball leaves, and the other ball gets its onHit even when this
    // one has just left. That keeps one onHit for each onCollision.
    void onCollision(PhysicalSceneObject* other, double time) override
    {
        calls.push_back({"onCollision", other, time});
        if (leaves)
            leaveGame();
        other->onHit(time);
    }
    void onHit(double time) override { calls.push_back({"onHit", nullptr, time}); }

    std::vector<Call> calls;
    bool leaves;
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Steps until the two bodies touch, at most a second of game time.
    void stepUntilTouching(const Probe& a, const Probe& b)
    {
        // Running out of frames is not a failure here, so a caller has to assert afterwards that
        // the contact took place.
        for (int i = 0; i < 60 && !world.touching(a.rigidBody, b.rigidBody); ++i)
            world.frame({});
    }

    // As a fixture member the world outlives the balls local to a test body, so they are destroyed
    // while it still exists.
    test::TestWorld world;
};

TEST_F(PhysicsWorldTest, WorldHasGravityTenDownAndAllFiveObjects)
{
    ASSERT_NE(dynamicsWorld, nullptr);
    EXPECT_NE(collisionConfiguration, nullptr);
    EXPECT_NE(dispatcher, nullptr);
    EXPECT_NE(broadphase, nullptr);
    EXPECT_NE(solver, nullptr);
    EXPECT_EQ(toGlm(dynamicsWorld->getGravity()), glm::vec3(0, -10, 0));
    EXPECT_EQ(gContactAddedCallback, &contactAddedCallback);
}

// Works without the fixture, since the test creates and destroys the world itself.
TEST(PhysicsWorldLifetime, DestroyingTheWorldClearsEveryGlobal)
{
    createPhysicsWorld();
    destroyPhysicsWorld();
    EXPECT_EQ(dynamicsWorld, nullptr);
    EXPECT_EQ(collisionConfiguration, nullptr);
    EXPECT_EQ(dispatcher, nullptr);
    EXPECT_EQ(broadphase, nullptr);
    EXPECT_EQ(solver, nullptr);
}

struct FrameSteps {
    double seconds;
    int steps;
};

// As many 1/60 s steps as the frame's time calls for, at most four: a frame
// shorter than a step waits for the next, and a frame longer than four steps
// gives the world no more.
TEST(PhysicsWorldSteps, AFrameRunsTheStepsItsTimeCallsForAndAtMostFour)
{
    // The time of 0.05 s is three steps of 1/60 s; 0.1 s would call for six and 30 s for 1800, and
    // both are cut to four.
    const FrameSteps table[] = {{1.0 / 120.0, 0}, {1.0 / 60.0, 1}, {1.0 / 30.0, 2}, {0.05, 3},
                                {1.0 / 15.0, 4},  {0.1, 4},        {0.5, 4},        {30.0, 4}};
    for (const FrameSteps& row : table) {
        // Each row needs a fresh world: the half step left waiting by the 1/120 s row would
        // otherwise count towards the next frame, and worldSteps would add up over the rows.
        test::TestWorld world;
        Probe ball(glm::vec3(0, 10, 0), 1.0f, false);
        EXPECT_EQ(stepPhysics(row.seconds), row.steps) << row.seconds << " s";
        EXPECT_EQ(worldSteps, row.steps);
        // The ball falls freely, so its speed counts the steps independently of worldSteps: three
        // steps give -10 * 3 / 60 = -0.5.
        EXPECT_NEAR(ball.rigidBody->getLinearVelocity().y(), -10.0f * row.steps / 60.0f, 1e-5f) << row.seconds << " s";
    }
}

// Thirty such frames span 3 s, but the world advances 120 steps, or 2 s. Checking after each frame
// shows that the time cut off is not made up later.
TEST_F(PhysicsWorldTest, FramesOfATenthOfASecondAdvanceTheWorldFourStepsEach)
{
    for (int frame = 1; frame <= 30; ++frame) {
        stepPhysics(0.1);
        ASSERT_EQ(worldSteps, 4 * frame);
    }
    EXPECT_NEAR(worldSeconds(), 30 * 4 / 60.0, 1e-5);
}

// A ball that notes, before each step, whether another body is still in the world.
class Watcher : public Probe {
public:
    // Keeps a bare pointer and a reference, so the watched body and the world must outlive the
    // watcher; in the test below the shot is declared first for that reason.
    Watcher(glm::vec3 at, const btRigidBody* watchedBody, const test::TestWorld& inWorld)
        : Probe(at, 1.0f, false), watched(watchedBody), world(inWorld)
    {
    }
    // Adds one entry per step, so the index in seenInWorld is the number of the step within the
    // run.
    void onStep() override { seenInWorld.push_back(world.contains(watched)); }

    const btRigidBody* watched;
    const test::TestWorld& world;
    std::vector<bool> seenInWorld;
};

// A shot that leaves at its first contact, in the first of a frame's two
// steps: it is out of the world before the second, pushes nothing and is
// reached by nothing more.
TEST_F(PhysicsWorldTest, AnObjectThatLeavesInTheFirstStepOfAFrameIsGoneBeforeTheSecond)
{
    Probe shot(glm::vec3(0, 0, 0), 0.0f, true, true);
    // At 0.9 apart the balls overlap by 0.1, so they are in contact from the very first step.
    // Solving that overlap would push this ball along x, which the velocity check at the end would
    // show.
    Probe struck(glm::vec3(0.9f, 0, 0), 1.0f, false);
    // Placed 20 units away, the watcher touches neither ball and only observes.
    Watcher watcher(glm::vec3(20, 0, 0), shot.rigidBody, world);
    world.frame({}, 2.0 / 60.0);
    ASSERT_EQ(watcher.seenInWorld.size(), 2u) << "a frame of 2/60 s runs two steps";
    EXPECT_TRUE(watcher.seenInWorld[0]);
    EXPECT_FALSE(watcher.seenInWorld[1]) << "the shot that left in the first step took part in the second";
    EXPECT_EQ(shot.calls.size(), 1u);
    EXPECT_EQ(struck.calls.size(), 1u) << "the struck ball got a second onHit";
    EXPECT_NEAR(struck.rigidBody->getLinearVelocity().x(), 0.0f, 1e-6f) << "the shot pushed the ball it struck";
}

// The flagged ball is made first or second, so it is first or second in Bullet's pair.
class FlaggedSideTest : public PhysicsWorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FlaggedSideTest, ContactReachesTheFlaggedObjectWhicheverComesFirst)
{
    const bool flaggedFirst = GetParam();
    auto first = std::make_unique<Probe>(glm::vec3(0, 0, 0), 0.0f, flaggedFirst);
    auto second = std::make_unique<Probe>(glm::vec3(0, 1.5f, 0), 1.0f, !flaggedFirst);
    Probe& flagged = flaggedFirst ? *first : *second;
    Probe& plain = flaggedFirst ? *second : *first;
    world.clock.setTime(42.5);
    // With a clock step of zero the time stays at 42.5 however many frames the fall takes, so the
    // time passed to onCollision can be compared exactly.
    world.clockStep = 0.0;
    stepUntilTouching(*first, *second);

    ASSERT_FALSE(flagged.calls.empty());
    EXPECT_EQ(flagged.calls[0].what, "onCollision");
    EXPECT_EQ(flagged.calls[0].other, &plain);
    EXPECT_EQ(flagged.calls[0].time, 42.5);
    ASSERT_FALSE(plain.calls.empty());
    for (const Probe::Call& call : plain.calls)
        EXPECT_EQ(call.what, "onHit");
    // The sizes match only if the plain ball gets its calls through the flagged one and never
    // directly from the callback.
    EXPECT_EQ(plain.calls.size(), flagged.calls.size()) << "every onCollision calls the other's onHit once";
}

INSTANTIATE_TEST_SUITE_P(Order, FlaggedSideTest, ::testing::Bool());

// If both sides were dispatched, each log would hold both kinds of call. The ball made first gets
// onCollision, and the other hears of the contact only through the onHit sent to it.
TEST_F(PhysicsWorldTest, ContactBetweenTwoFlaggedObjectsReachesOnlyTheFirstOfThePair)
{
    Probe below(glm::vec3(0, 0, 0), 0.0f, true);
    Probe above(glm::vec3(0, 1.5f, 0), 1.0f, true);
    stepUntilTouching(below, above);
    ASSERT_FALSE(below.calls.empty());
    for (const Probe::Call& call : below.calls)
        EXPECT_EQ(call.what, "onCollision");
    for (const Probe::Call& call : above.calls)
        EXPECT_EQ(call.what, "onHit");
}

TEST_F(PhysicsWorldTest, TwoUnflaggedObjectsNeverReachGameCode)
{
    Probe below(glm::vec3(0, 0, 0), 0.0f, false);
    Probe above(glm::vec3(0, 1.5f, 0), 1.0f, false);
    stepUntilTouching(below, above);
    // Without this check the empty logs below could simply mean that the balls never met.
    ASSERT_TRUE(world.touching(below.rigidBody, above.rigidBody));
    for (int i = 0; i < 10; ++i)
        world.frame({});
    EXPECT_TRUE(below.calls.empty());
    EXPECT_TRUE(above.calls.empty());
}

TEST_F(PhysicsWorldTest, CallbackReturnsFalseAndLeavesThePointAlone)
{
    // The balls are 5 apart and no frame is run, so the single logged call can come only from
    // calling the callback by hand.
    Probe a(glm::vec3(0, 0, 0), 0.0f, true);
    Probe b(glm::vec3(5, 0, 0), 1.0f, false);
    // The last argument is the distance between the surfaces; a negative one means that they
    // overlap, here by 0.01.
    btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), -0.01f);
    // Both 0.25 and 0.125 are exact in binary, so the checks after the call can use plain
    // equality.
    point.m_combinedFriction = 0.25f;
    point.m_combinedRestitution = 0.125f;
    const btCollisionObjectWrapper first(nullptr, a.rigidBody->getCollisionShape(), a.rigidBody,
                                         a.rigidBody->getWorldTransform(), 0, 0);
    const btCollisionObjectWrapper second(nullptr, b.rigidBody->getCollisionShape(), b.rigidBody,
                                          b.rigidBody->getWorldTransform(), 0, 0);
    EXPECT_FALSE(contactAddedCallback(point, &second, 0, 0, &first, 0, 0));
    EXPECT_EQ(point.m_combinedFriction, 0.25f);
    EXPECT_EQ(point.m_combinedRestitution, 0.125f);
    ASSERT_EQ(a.calls.size(), 1u) << "the flagged second object gets the call";
    EXPECT_EQ(a.calls[0].other, &b);
}

// A heavy ball dropped on a light flagged one that leaves at the first contact
// falls on as if nothing were there, and the light one is out of the world
// before the next step.
TEST_F(PhysicsWorldTest, ObjectThatLeavesDuringAContactGivesNoImpulseAndLeavesAfterTheStep)
{
    Probe leaving(glm::vec3(0, 0, 0), 0.0f, true, true);
    Probe falling(glm::vec3(0, 1.02f, 0), 1.0f, false);
    btVector3 before = falling.rigidBody->getLinearVelocity();
    while (leaving.calls.empty()) {
        // Taken anew before each frame, so that after the loop it holds the velocity just before
        // the frame of the contact.
        before = falling.rigidBody->getLinearVelocity();
        ASSERT_LT(falling.rigidBody->getWorldTransform().getOrigin().y(), 2.0f);
        // This bound also ends the loop: if no contact were ever reported, the ball would fall
        // past -1 and the test would fail instead of running for ever.
        ASSERT_GT(falling.rigidBody->getWorldTransform().getOrigin().y(), -1.0f) << "the balls never touched";
        world.frame({});
    }
    EXPECT_TRUE(leaving.removeFlag);
    EXPECT_FALSE(world.contains(leaving.rigidBody));
    EXPECT_TRUE(leavingObjects.empty());
    // One step of gravity, 10 / 60 or about 0.167, is the only change allowed; an impulse from the
    // contact would slow the fall.
    EXPECT_NEAR(falling.rigidBody->getLinearVelocity().y(), before.y() - 10.0f / 60.0f, 1e-4f)
        << "the contact that made the ball leave pushed the other one";
    EXPECT_EQ(leaving.calls.size(), 1u) << "contacts after leaving were dispatched";

    // Half a second is enough to fall through the place of the ball that left. Resting on a body
    // still there, it would stay near y = 1.
    for (int i = 0; i < 30; ++i)
        world.frame({});
    EXPECT_EQ(leaving.calls.size(), 1u);
    EXPECT_LT(falling.rigidBody->getWorldTransform().getOrigin().y(), -0.5f) << "the ball that left still blocks";
}

// A ball that leaves at its first contact, touched by two balls in one step:
// the second pair is no longer dispatched.
TEST_F(PhysicsWorldTest, NoPairWithAnObjectThatLeftIsDispatchedInTheSameStep)
{
    Probe middle(glm::vec3(0, 0, 0), 0.0f, true, true);
    // Each outer ball overlaps the middle one by 0.1, while the two are 1.8 apart and do not touch
    // each other.
    Probe left(glm::vec3(-0.9f, 0, 0), 1.0f, false);
    Probe right(glm::vec3(0.9f, 0, 0), 1.0f, false);
    world.frame({});
    ASSERT_EQ(middle.calls.size(), 1u);
    // Only the sum is checked, because either pair may be dispatched first.
    EXPECT_EQ(left.calls.size() + right.calls.size(), 1u);
    EXPECT_FALSE(world.contains(middle.rigidBody));
    EXPECT_TRUE(world.contains(left.rigidBody));
    EXPECT_TRUE(world.contains(right.rigidBody));
    for (const Probe* ball : {&left, &right})
        EXPECT_NEAR(ball->rigidBody->getLinearVelocity().x(), 0.0f, 1e-6f) << "a ball was pushed by the one that left";
}

TEST_F(PhysicsWorldTest, ObjectThatLeftBetweenStepsIsOutBeforeTheNextStep)
{
    Probe below(glm::vec3(0, 0, 0), 0.0f, true);
    // The balls start exactly touching, so a body still present during the step would log a
    // contact or hold this one up.
    Probe above(glm::vec3(0, 1.0f, 0), 1.0f, false);
    below.leaveGame();
    // Leaving only marks the object and queues it; its body stays in the world until the next
    // frame takes it out.
    EXPECT_TRUE(world.contains(below.rigidBody));
    world.frame({});
    EXPECT_FALSE(world.contains(below.rigidBody));
    EXPECT_TRUE(below.calls.empty());
    EXPECT_NEAR(above.rigidBody->getLinearVelocity().y(), -10.0f / 60.0f, 1e-5f);
}

TEST_F(PhysicsWorldTest, DeletingAnObjectWaitingToLeaveTakesItOffTheList)
{
    auto leaving = std::make_unique<Probe>(glm::vec3(0, 0, 0), 0.0f, true);
    leaving->leaveGame();
    // A second call must not queue the object twice, or one entry could remain after the object is
    // deleted.
    leaving->leaveGame();
    ASSERT_EQ(leavingObjects.size(), 1u);
    leaving.reset();
    EXPECT_TRUE(leavingObjects.empty());
    // Runs a frame after the deletion, since that is when a stale entry in the list would be used.
    world.frame({});
    EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 0);
}

}  // namespace
}  // namespace zenthra::scene
