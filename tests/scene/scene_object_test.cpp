/*
 * Runs one set of drawing checks over several kinds of scene object and checks that the type tags
 * of physical objects differ. A table of factories supplies the objects, and each test builds its
 * own, overwrites the model matrix, makes a program current and calls draw. Known values placed
 * beforehand in uniforms and the texture binding show what draw wrote and what it left alone. The
 * factories rely on the shared meshes that the fixture creates in SetUp, so they must not run
 * earlier.
 */
#include "scene/scene_object.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "render/mesh.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/ammunition.h"
#include "scene/cube.h"
#include "scene/door.h"
#include "scene/gun.h"
#include "scene/hud.h"
#include "scene/physical_scene_object.h"
#include "scene/plane.h"
#include "scene/shared_globals.h"
#include "tests/support/scene_test.h"
#include "tests/support/uniform_readback.h"

using zenthra::render::Texture;

namespace zenthra::scene {
namespace {

// Declared ahead because DrawCase names the fixture in its factory type, while the fixture takes
// DrawCase as its parameter.
class DrawTest;

// Holds a function rather than an object, since the table is built before SetUp has provided the
// shader, texture and meshes that the objects need. The caller owns the result.
struct DrawCase {
    const char* name;
    std::function<std::unique_ptr<SceneObject>(DrawTest&)> make;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

// Every object that draws with the program it is given: its own (program
// 0) or a pass's (the shadow map, the outline).
class DrawTest : public test::SceneTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the meshes below take its shader and texture.
        SceneTest::SetUp();
        model = writeModel("ball");
        ammunitionMesh = new Mesh(model, shader, texture, 0);
        gunMesh = new Mesh(model, shader, texture, 0);
        // This mesh gets no texture, unlike the two before it.
        hudMesh = new Mesh(model, shader, nullptr, 0);
        sentinel = makeCheckerTexture("sentinel", glm::vec3(1), glm::vec3(0));
    }
    void TearDown() override
    {
        // The loop goes over the addresses of the shared pointers so that it can clear the
        // pointers themselves. Without that, a later test could find a mesh that is already
        // deleted. The base TearDown follows last, as the meshes were built on its shader and
        // texture.
        for (Mesh** each : {&ammunitionMesh, &gunMesh, &hudMesh}) {
            delete *each;
            *each = nullptr;
        }
        SceneTest::TearDown();
    }

    std::string model;
    Texture* sentinel = nullptr;
};

// Halves the object and moves it to (1, 2, 3). Writing it over the model matrix makes the expected
// uniform independent of where the constructor put the object.
const glm::mat4 kPlaced = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)), glm::vec3(0.5f));
// Stored in the program that draw must leave alone. It differs from kPlaced, so a stray write
// shows.
const glm::mat4 kUntouched = glm::translate(glm::mat4(1.0f), glm::vec3(-9, -9, -9));

TEST_P(DrawTest, ProgramZeroDrawsWithTheObjectsOwnProgramAndTexture)
{
    std::unique_ptr<SceneObject> object = GetParam().make(*this);
    object->modelMatrix = kPlaced;
    test::setUniformMatrix(otherShader->program, "modelMatrix", kUntouched);
    // Unit 3 is a marker: a textured object has to replace it with 0, and an object without a
    // texture has to leave it.
    test::setUniformInt(shader->program, "colorTexture", 3);
    glBindTexture(GL_TEXTURE_2D, sentinel->id);
    // The caller makes the program current, since draw sets uniforms without switching programs.
    // The argument 0 selects the object's own material and is not a program to bind.
    glUseProgram(shader->program);
    object->draw(0);

    EXPECT_EQ(test::uniformMatrix(shader->program, "modelMatrix"), kPlaced);
    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), kUntouched);
    EXPECT_EQ(test::currentProgram(), shader->program) << "draw must not change the program";
    if (object->getTexture()) {
        EXPECT_EQ(test::boundTexture(0), object->getTexture()->id);
        EXPECT_EQ(test::uniformInt(shader->program, "colorTexture"), 0);
    } else {
        EXPECT_EQ(test::boundTexture(0), sentinel->id) << "an object without texture binds none";
        EXPECT_EQ(test::uniformInt(shader->program, "colorTexture"), 3);
    }
}

// A pass such as the shadow map needs the object's placement but not its material. The marker 3
// and the sentinel texture must therefore survive the draw.
TEST_P(DrawTest, AnotherProgramGetsOnlyTheModelMatrix)
{
    std::unique_ptr<SceneObject> object = GetParam().make(*this);
    object->modelMatrix = kPlaced;
    test::setUniformMatrix(shader->program, "modelMatrix", kUntouched);
    test::setUniformInt(otherShader->program, "colorTexture", 3);
    glBindTexture(GL_TEXTURE_2D, sentinel->id);
    glUseProgram(otherShader->program);
    object->draw(otherShader->program);

    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), kPlaced);
    EXPECT_EQ(test::uniformMatrix(shader->program, "modelMatrix"), kUntouched);
    EXPECT_EQ(test::boundTexture(0), sentinel->id) << "no texture is bound for another program";
    EXPECT_EQ(test::uniformInt(otherShader->program, "colorTexture"), 3);
    EXPECT_EQ(test::currentProgram(), otherShader->program);
}

// What the object draws lands in the frame.
TEST_P(DrawTest, ObjectCoversTheCentreOfTheFrame)
{
    std::unique_ptr<SceneObject> object = GetParam().make(*this);
    // The identity brings every kind of object to the origin, where the camera looks, whatever
    // position its constructor was given.
    object->modelMatrix = glm::mat4(1.0f);
    look(glm::vec3(0.3f, 0.4f, 3.0f), glm::vec3(0));
    clearFrame(glm::vec3(0, 1, 0));
    // With culling off, flat or thin objects count whichever way their faces are wound.
    glDisable(GL_CULL_FACE);
    glUseProgram(shader->program);
    object->draw(0);
    glUseProgram(0);
    test::saveArtifactPng(std::string("draw_") + GetParam().name, 800, 600);
    EXPECT_NE(pixel(400, 300), glm::ivec3(0, 255, 0)) << "nothing drawn at the centre";
}

INSTANTIATE_TEST_SUITE_P(
    Objects, DrawTest,
    ::testing::Values(
        DrawCase{"Cube",
                 [](DrawTest& fixture) {
                     auto* cube = new Cube(0, 0, 0, 0, fixture.shader, fixture.texture, 1, 1, 1);
                     return std::unique_ptr<SceneObject>(cube);
                 }},
        DrawCase{"Door", [](DrawTest&) { return std::unique_ptr<SceneObject>(new Door(0, 0, 0, 1, 1, 1)); }},
        DrawCase{"Plane",
                 [](DrawTest& fixture) {
                     return std::unique_ptr<SceneObject>(new Plane(0, 0, 1, fixture.texture, 0, 0, 0));
                 }},
        DrawCase{"Ammunition", [](DrawTest&) { return std::unique_ptr<SceneObject>(new Ammunition(0.1f, 0, 0, 0)); }},
        DrawCase{"Gun",
                 [](DrawTest&) {
                     glm::mat4 placement(1.0f);
                     return std::unique_ptr<SceneObject>(new Gun(placement));
                 }},
        DrawCase{"HUD", [](DrawTest&) { return std::unique_ptr<SceneObject>(new HUD(hudMesh)); }}),
    [](const ::testing::TestParamInfo<DrawCase>& c) { return std::string(c.param.name); });

// A contact tells the rules what touched them by the tag alone, so no two
// kinds of object may share one; the tests name each kind's tag, never its number.
TEST(TypeTagTest, EveryKindOfPhysicalObjectHasATagOfItsOwn)
{
    // A set drops duplicates, so two equal tags would leave fewer than 7 entries. A new kind has
    // to be added to the list and to the count.
    const std::set<int> tags = {PhysicalSceneObject::kPlane,      PhysicalSceneObject::kCube,
                                PhysicalSceneObject::kEnemy,      PhysicalSceneObject::kCamera,
                                PhysicalSceneObject::kAmmunition, PhysicalSceneObject::kItem,
                                PhysicalSceneObject::kDoor};
    EXPECT_EQ(tags.size(), 7u);
}

}  // namespace
}  // namespace zenthra::scene
