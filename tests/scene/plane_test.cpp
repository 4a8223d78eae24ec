/*
 * Checks that a plane built from a normal, a texture and a position keeps its two halves in step:
 * the finite textured quad that is drawn and the endless collision plane in the physics world. The
 * parameterised test reads the GL buffers back and compares them with a table of normals. The
 * other tests look at the Bullet body, drive a player into a wall, call the collision rule
 * directly and count pixels in a rendered frame. The world, shader and texture come from the scene
 * fixture.
 */
#include "scene/plane.h"

#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/shader.h"
#include "scene/ammunition.h"
#include "scene/camera.h"
#include "tests/support/buffer_readback.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {

using physics::toGlm;

namespace {

// One constructor normal with the geometry it must lead to. The corners are in the quad's own
// space, before the model matrix, so opposite normals share them.
struct PlaneCase {
    const char* name;
    glm::vec3 normal;
    glm::vec3 drawnNormal;    // where the quad faces after the model matrix
    std::vector<float> quad;  // the quad's own positions
    glm::vec3 cornerLow, cornerHigh;
};

void PrintTo(const PlaneCase& c, std::ostream* out) { *out << c.name; }

// Corners run around the quad, so the indices 0,1,2 and 0,2,3 give both triangles the same
// winding. For kFloor the edges (0,0,-20) and (-20,0,-20) have the cross product (0,400,0), so it
// is counter-clockwise seen from +y. By the same sum kZ faces +z and kX faces -x.
const std::vector<float> kFloor = {10, 0, 10, 10, 0, -10, -10, 0, -10, -10, 0, 10};
const std::vector<float> kZ = {10, 10, 0, -10, 10, 0, -10, -10, 0, 10, -10, 0};
const std::vector<float> kX = {0, 10, 10, 0, 10, -10, 0, -10, -10, 0, -10, 10};

class PlaneTest : public test::SceneTest {};

class PlaneDirectionTest : public PlaneTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneDirectionTest, NormalChoosesQuadRotationAndCorners)
{
    const PlaneCase& c = GetParam();
    const glm::vec3 at(1, 2, 3);
    Plane plane(c.normal.x, c.normal.y, c.normal.z, texture, at.x, at.y, at.z);
    EXPECT_EQ(plane.getType(), PhysicalSceneObject::kPlane);
    EXPECT_EQ(plane.getShader(), shader);
    EXPECT_EQ(plane.getTexture(), texture);

    const std::vector<float> positions = test::readBuffer<float>(GL_ARRAY_BUFFER, plane.buffers.positionBuffer, 12);
    EXPECT_EQ(positions, c.quad);
    const std::vector<float> normals = test::readBuffer<float>(GL_ARRAY_BUFFER, plane.buffers.normalBuffer, 12);
    const glm::vec3 ownNormal(normals[0], normals[1], normals[2]);
    for (int v = 1; v < 4; ++v)
        EXPECT_EQ(glm::vec3(normals[3 * v], normals[3 * v + 1], normals[3 * v + 2]), ownNormal);
    // With w = 0 the matrix turns the normal but does not move it. The result, not the stored
    // normal, has to match the case, because opposite normals share one quad.
    const glm::vec3 drawn = glm::vec3(plane.modelMatrix * glm::vec4(ownNormal, 0));
    EXPECT_NEAR(glm::distance(drawn, c.drawnNormal), 0.0f, 1e-6f) << "the drawn face points elsewhere";
    EXPECT_EQ(glm::vec3(plane.modelMatrix[3]), at) << "the quad is turned about its centre, then placed";

    EXPECT_EQ(test::readBuffer<float>(GL_ARRAY_BUFFER, plane.buffers.uvBuffer, 8),
              (std::vector<float>{0, 5, 5, 5, 5, 0, 0, 0}));
    EXPECT_EQ(test::readBuffer<GLuint>(GL_ELEMENT_ARRAY_BUFFER, plane.buffers.indexBuffer, 6),
              (std::vector<GLuint>{0, 1, 2, 0, 2, 3}));

    // The box lists the four corners at the high y first, then the four at the low y, both in the
    // same x and z order. On a flat axis low and high are equal, so corners coincide.
    const glm::vec3 l = c.cornerLow, h = c.cornerHigh;
    const glm::vec4 expected[8] = {{h.x, h.y, h.z, 1}, {h.x, h.y, l.z, 1}, {l.x, h.y, l.z, 1}, {l.x, h.y, h.z, 1},
                                   {h.x, l.y, h.z, 1}, {h.x, l.y, l.z, 1}, {l.x, l.y, l.z, 1}, {l.x, l.y, h.z, 1}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(plane.getBoundingBox()[i], expected[i]) << i;
}

// The slanted case has equal y and z parts and must still pick the floor quad, facing straight up.
// The longUp case shows that a normal of length 2 does not stretch the drawn normal.
INSTANTIATE_TEST_SUITE_P(
    Normals, PlaneDirectionTest,
    ::testing::Values(PlaneCase{"up", {0, 1, 0}, {0, 1, 0}, kFloor, {-10, 0, -10}, {10, 0, 10}},
                      PlaneCase{"down", {0, -1, 0}, {0, -1, 0}, kFloor, {-10, 0, -10}, {10, 0, 10}},
                      PlaneCase{"plusX", {1, 0, 0}, {1, 0, 0}, kX, {0, -10, -10}, {0, 10, 10}},
                      PlaneCase{"minusX", {-1, 0, 0}, {-1, 0, 0}, kX, {0, -10, -10}, {0, 10, 10}},
                      PlaneCase{"plusZ", {0, 0, 1}, {0, 0, 1}, kZ, {-10, -10, 0}, {10, 10, 0}},
                      PlaneCase{"minusZ", {0, 0, -1}, {0, 0, -1}, kZ, {-10, -10, 0}, {10, 10, 0}},
                      PlaneCase{"slanted", {0, 0.5f, 0.5f}, {0, 1, 0}, kFloor, {-10, 0, -10}, {10, 0, 10}},
                      PlaneCase{"longUp", {0, 2, 0}, {0, 1, 0}, kFloor, {-10, 0, -10}, {10, 0, 10}}),
    [](const ::testing::TestParamInfo<PlaneCase>& c) { return std::string(c.param.name); });

TEST_F(PlaneTest, BodyIsAStaticInfinitePlaneWithTheNormalisedNormal)
{
    Plane plane(0, 2, 0, texture, 0, -5, 0);
    const btRigidBody* body = plane.rigidBody;
    const auto* shape = dynamic_cast<const btStaticPlaneShape*>(body->getCollisionShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(toGlm(shape->getPlaneNormal()), glm::vec3(0, 1, 0));
    // The plane constant stays 0 because the offset from the origin is carried by the body's
    // transform, checked next. Using both would move the plane twice.
    EXPECT_EQ(shape->getPlaneConstant(), 0.0f);
    EXPECT_EQ(toGlm(body->getWorldTransform().getOrigin()), glm::vec3(0, -5, 0));
    // Bullet treats an inverse mass of 0 as immovable.
    EXPECT_EQ(body->getInvMass(), 0.0f);
    EXPECT_EQ(body->getRestitution(), 0.5f);
    EXPECT_EQ(body->getFriction(), 0.5f);
    EXPECT_EQ(body->getUserPointer(), &plane);
    EXPECT_FALSE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

// The quad reaches 10 units from its centre, while the player is 100 units away along z. Being
// stopped there proves that the collision shape is not cut to the drawn size.
TEST_F(PlaneTest, WallStopsWhatMovesTowardsItFarOutsideTheDrawnSquare)
{
    Plane wall(-1, 0, 0, texture, 5, 0, 0);
    Camera player(glm::vec3(0, 0, 100));
    player.rigidBody->setGravity(btVector3(0, 0, 0));
    for (int i = 0; i < 60; ++i) {
        // The velocity is set again in each frame because the contact takes it away. The player so
        // keeps pushing and must settle at 5 - 0.5 = 4.5.
        player.rigidBody->setLinearVelocity(btVector3(10, 0, 0));
        world.frame({});
    }
    EXPECT_NEAR(player.rigidBody->getWorldTransform().getOrigin().x(), 4.5f, 0.05f)
        << "the capsule of radius 0.5 rests against the plane at x = 5";
}

TEST_F(PlaneTest, OnCollisionOnlyCallsTheOthersOnHit)
{
    Plane floor(0, 1, 0, texture, 0, 0, 0);
    Ammunition shot(0.1f, 0, 3, 0);
    floor.onCollision(&shot, 12.0);
    EXPECT_TRUE(shot.removeFlag);
    EXPECT_EQ(floor.color, glm::vec3(1));
    EXPECT_FALSE(floor.removeFlag);
}

// The floor seen from above: 5 x 5 texture repeats, one checker cell pair per 4 units.
TEST_F(PlaneTest, FloorShowsTheTextureFiveTimesAcross)
{
    Plane floor(0, 1, 0, texture, 0, -5, 0);
    Plane ceiling(0, -1, 0, texture, 0, 5, 0);
    clearFrame();
    // The eye is 17.3 units above the floor, where a 60 degree view is about 20 units high, so one
    // unit covers about 30 pixels. The small z offset keeps the view direction from being parallel
    // to the up vector, which would leave lookAt without a sideways axis.
    look(glm::vec3(0, 12.3f, 0.001f), glm::vec3(0, -5, 0));
    glUseProgram(shader->program);
    floor.draw(0);
    ceiling.draw(0);
    glUseProgram(0);
    test::saveArtifactPng("plane_floor_from_above", 800, 600);

    // Count the colour changes along a row through the middle of a cell row.
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 12.3f, 0.001f), glm::vec3(0, -5, 0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 800.0f / 600.0f, 0.1f, 100.0f);
    // Projecting the middle of the floor's right edge gives its distance from the screen centre,
    // about 300 pixels, so the scan adapts to the camera.
    const glm::vec4 edge = projection * view * glm::vec4(10, -5, 0, 1);
    const int halfWidth = static_cast<int>(400.0f * edge.x / edge.w);
    ASSERT_GT(halfWidth, 200);
    ASSERT_LT(halfWidth, 390);
    int changes = 0;
    // Row 315 lies half a 30-pixel cell from the centre line, away from cell borders. The scan
    // starts and stops a few pixels inside the quad so that its outer edge adds no colour change.
    bool yellow = pixel(400 - halfWidth + 2, 315).r > 128;
    for (int x = 400 - halfWidth + 3; x < 400 + halfWidth - 2; ++x) {
        const bool now = pixel(x, 315).r > 128;
        changes += now != yellow;
        yellow = now;
    }
    EXPECT_EQ(changes, 19) << "4 cells per repeat, 5 repeats: 20 cells";
    // This pixel lies outside the floor but within the outline of the nearer ceiling, which would
    // fill the whole frame if its back were drawn.
    const glm::ivec3 background = pixel(400 - halfWidth - 20, 300);
    EXPECT_LE(background.r, 27) << "the ceiling, seen from its back, must be culled";
}

}  // namespace
}  // namespace zenthra::scene
