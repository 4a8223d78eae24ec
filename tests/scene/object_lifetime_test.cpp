/*
 * Checks that deleting a scene object frees its body, shape, motion state and GL buffers,
 * whichever stage of leaving the world it is in. Each case pairs a function that makes one kind of
 * object with a stage. The test notes the addresses and GL names, brings the object to its stage,
 * deletes it and then asks the allocation tracker, the world and GL whether anything is left.
 * Point lights have no such stages and get a test of their own for their buffers.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/physics_world.h"
#include "scene/ammunition.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/door.h"
#include "scene/enemy.h"
#include "scene/item.h"
#include "scene/own_geometry_object.h"
#include "scene/plane.h"
#include "scene/point_light.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::dynamicsWorld;
using physics::leavingObjects;

namespace {

// How far an object has got when it is deleted: leaveGame() not called, called with no frame run
// since, or called and followed by a frame that took the body out.
enum class Stage { InTheWorld, WaitingToLeave, LeftTheWorld };

struct LifetimeCase {
    const char* name;
    // The object is made inside the running test, because the cases are listed before any fixture
    // has a shader or texture. The caller owns the result.
    std::function<PhysicalSceneObject*(test::SceneTest&)> make;
    Stage stage;
};

// GoogleTest finds this function by its name and prints the case's name instead of its raw bytes.
void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << c.name; }

// The GL names an object owns, read through its fields: the planes, cubes and
// the door carry their own geometry.
std::vector<GLuint> buffersOf(PhysicalSceneObject* object)
{
    // For kinds without geometry of their own the cast gives null and the list stays empty, so the
    // buffer checks are skipped.
    if (auto* solid = dynamic_cast<OwnGeometryObject*>(object))
        return {solid->buffers.positionBuffer, solid->buffers.normalBuffer, solid->buffers.indexBuffer,
                solid->buffers.uvBuffer};
    return {};
}

GLuint vertexArrayOf(PhysicalSceneObject* object)
{
    auto* solid = dynamic_cast<OwnGeometryObject*>(object);
    // GL never hands out 0 as a vertex array name, so it can stand for "none".
    return solid ? solid->buffers.vertexArray : 0;
}

class LifetimeTest : public test::SceneTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(LifetimeTest, DestroyingAnObjectFreesItsBodyShapeMotionStateAndBuffers)
{
    PhysicalSceneObject* object = GetParam().make(*this);
    // These pointers are kept as addresses to look up after the delete; they must not be
    // dereferenced then.
    btRigidBody* body = object->rigidBody;
    const void* shape = body->getCollisionShape();
    const void* motionState = body->getMotionState();
    ASSERT_TRUE(allocations.live(body));
    ASSERT_TRUE(allocations.live(shape));
    ASSERT_TRUE(allocations.live(motionState));
    const std::vector<GLuint> buffers = buffersOf(object);
    const GLuint vertexArray = vertexArrayOf(object);
    // glIsBuffer is true only for a name that has been bound once, so this shows that the buffers
    // were really in use.
    for (GLuint buffer : buffers)
        ASSERT_TRUE(glIsBuffer(buffer));

    // An object that is to have left passes both steps: leaveGame() first, then a frame that
    // carries it out.
    if (GetParam().stage != Stage::InTheWorld)
        object->leaveGame();
    if (GetParam().stage == Stage::LeftTheWorld) {
        world.frame({});
        ASSERT_FALSE(world.contains(body));
    }
    delete object;

    EXPECT_FALSE(allocations.live(body));
    EXPECT_FALSE(allocations.live(shape));
    EXPECT_FALSE(allocations.live(motionState));
    EXPECT_FALSE(world.contains(body));
    // A deleted object left in this list would be reached through a dangling pointer in a later
    // frame.
    EXPECT_TRUE(leavingObjects.empty());
    for (GLuint buffer : buffers)
        EXPECT_FALSE(glIsBuffer(buffer)) << buffer;
    if (vertexArray != 0) {
        EXPECT_FALSE(glIsVertexArray(vertexArray));
    }
    // One more frame shows that the world still runs without the object.
    world.frame({});
    EXPECT_EQ(dynamicsWorld->getNumCollisionObjects(), 0);
}

std::vector<LifetimeCase> allCases()
{
    const std::pair<const char*, std::function<PhysicalSceneObject*(test::SceneTest&)>> kinds[] = {
        {"Camera", [](test::SceneTest&) { return new Camera(glm::vec3(0)); }},
        {"Cube",
         [](test::SceneTest& fixture) { return new Cube(0, 0, 0, 0, fixture.shader, fixture.texture, 1, 2, 3); }},
        {"Door", [](test::SceneTest&) { return new Door(0, 0, 0, 2, 2, 2); }},
        {"Plane", [](test::SceneTest& fixture) { return new Plane(0, 1, 0, fixture.texture, 0, 0, 0); }},
        {"Enemy", [](test::SceneTest&) { return new Enemy(glm::vec3(0, 2, 0)); }},
        {"Ammunition", [](test::SceneTest&) { return new Ammunition(0.1f, 0, 1, 0); }},
        {"Item",
         [](test::SceneTest&) {
             glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(1, 1, 1));
             return new Item(placement, 1, 0, 0);
         }},
    };
    const std::pair<const char*, Stage> stages[] = {{"InTheWorld", Stage::InTheWorld},
                                                    {"WaitingToLeave", Stage::WaitingToLeave},
                                                    {"LeftTheWorld", Stage::LeftTheWorld}};
    // The cases hold only pointers into these strings, so the strings must outlive the call.
    static std::vector<std::string> names;
    std::vector<LifetimeCase> cases;
    // Room for all 7 * 3 = 21 names up front: if the vector grew, short strings would move and the
    // pointers already handed out would dangle. For the same reason this function must be called
    // only once.
    names.reserve(std::size(kinds) * std::size(stages));
    for (const auto& [kind, make] : kinds)
        for (const auto& [stageName, stage] : stages) {
            names.push_back(std::string(kind) + stageName);
            cases.push_back({names.back().c_str(), make, stage});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Objects, LifetimeTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<LifetimeCase>& c) { return std::string(c.param.name); });

class LightLifetimeTest : public test::SceneTest {};

TEST_F(LightLifetimeTest, DestroyingALightFreesItsBuffers)
{
    glm::mat4 placement(1.0f);
    auto* light = new PointLight(placement);
    // The GL names are copied out first, since the light's fields are gone after the delete.
    const GLuint buffers[] = {light->buffers.positionBuffer, light->buffers.indexBuffer};
    const GLuint vertexArray = light->buffers.vertexArray;
    delete light;
    for (GLuint buffer : buffers)
        EXPECT_FALSE(glIsBuffer(buffer));
    EXPECT_FALSE(glIsVertexArray(vertexArray));
}

}  // namespace
}  // namespace zenthra::scene
