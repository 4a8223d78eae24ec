/*
 * Checks a pickup from construction to drawing: its static sphere body, the capsule inside it, its
 * spin, its removal and its blended look. The fixture builds the two shared meshes, itemMesh and
 * itemCapsuleMesh, from one model and one shader program. An Item has its shell mesh at once, but
 * gets its capsule only through setupCapsule(), which therefore has to come before a draw that
 * should show the capsule. The draw test then reads back both GL state and pixels.
 */
#include "scene/item.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/matrix_transform.hpp>

#include "physics/bullet_convert.h"
#include "render/mesh.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/shared_globals.h"
#include "tests/support/scene_test.h"
#include "tests/support/uniform_readback.h"

using zenthra::render::Shader;

namespace zenthra::scene {

using physics::toGlm;

namespace {

class ItemTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Shell and capsule share one program, as in the level.
        shell = makeShader("item");
        const std::string model = writeModel("ball");
        itemMesh = new Mesh(model, shell, makeCheckerTexture("shell", glm::vec3(0.9f), glm::vec3(0.6f)), 0);
        itemCapsuleMesh = new Mesh(model, shell, makeCheckerTexture("white", glm::vec3(1), glm::vec3(1)), 0);
    }
    void TearDown() override
    {
        // The meshes are deleted while the base fixture is still set up, and both globals are
        // cleared so that the next test does not start with dangling pointers.
        delete itemMesh;
        delete itemCapsuleMesh;
        itemMesh = itemCapsuleMesh = nullptr;
        SceneTest::TearDown();
    }

    Shader* shell = nullptr;
};

TEST_F(ItemTest, PickupIsAStaticFlaggedSphereAtItsPlacement)
{
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(-4, 1.5f, 6));
    Item item(placement, 0, 1, 0);
    EXPECT_EQ(item.getType(), PhysicalSceneObject::kItem);
    EXPECT_EQ(item.itemColor, glm::vec3(0, 1, 0));
    EXPECT_EQ(item.amount, 2);
    // The scale is applied after the translation in local space, so it shrinks the mesh without
    // moving it: the position stays (-4, 1.5, 6).
    EXPECT_EQ(item.modelMatrix, glm::scale(placement, glm::vec3(0.3f)));
    EXPECT_EQ(item.getPosition(), glm::vec3(-4, 1.5f, 6));
    EXPECT_EQ(item.capsuleMesh, nullptr);
    EXPECT_EQ(item.capsuleTransform, glm::mat4(1.0f));
    EXPECT_EQ(item.getMesh(), itemMesh);
    EXPECT_EQ(item.getShader(), shell);
    EXPECT_EQ(item.getTexture(), itemMesh->texture);
    const btRigidBody* body = item.rigidBody;
    const auto* sphere = dynamic_cast<const btSphereShape*>(body->getCollisionShape());
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->getRadius(), 0.4f);
    EXPECT_TRUE(body->isStaticObject());
    // Bullet calls its contact-added callback only for pairs in which at least one body carries
    // this flag.
    EXPECT_TRUE(body->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    EXPECT_EQ(body->getRestitution(), 0.0f);
    EXPECT_EQ(toGlm(body->getWorldTransform().getOrigin()), glm::vec3(-4, 1.5f, 6));
}

TEST_F(ItemTest, CapsuleSitsTiltedInsideAndTheItemSpinsAboutItsCentre)
{
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(2, 1, 0));
    Item item(placement, 1, 0, 0);
    item.setupCapsule();
    EXPECT_EQ(item.capsuleMesh, itemCapsuleMesh);
    const glm::mat4 expected = glm::rotate(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.5f, -0.2f)), glm::vec3(0.5f)), glm::radians(70.0f),
        glm::vec3(1, 0, 0));
    EXPECT_EQ(item.capsuleTransform, expected);

    const glm::mat4 before = item.modelMatrix;
    item.update(1.0 / 60.0);
    EXPECT_EQ(item.getPosition(), glm::vec3(2, 1, 0));
    // With before = T * S and the new matrix = T * S * R, the product with the inverse leaves the
    // rotation R of this one update.
    const glm::mat4 turn = glm::inverse(before) * item.modelMatrix;
    const glm::vec3 axis = glm::normalize(glm::vec3(1, 1, 0));
    EXPECT_NEAR(glm::distance(glm::vec3(turn * glm::vec4(axis, 0)), axis), 0.0f, 1e-5f) << "turns about (1, 1, 0)";
    // The trace of a rotation matrix is 1 + 2 cos(angle), which is solved for the cosine here. The
    // expected angle is 135 / 60 = 2.25 degrees.
    const float cosine = (turn[0][0] + turn[1][1] + turn[2][2] - 1.0f) / 2.0f;
    EXPECT_NEAR(glm::degrees(std::acos(cosine)), 2.25f, 1e-3f) << "135 degrees per second, at 60 frames";
}

TEST_F(ItemTest, OnHitTakesTheItemOutWithoutGivingAnything)
{
    glm::mat4 placement(1.0f);
    Item item(placement, 1, 0, 0);
    item.onHit(3.0);
    EXPECT_TRUE(item.removeFlag);
    world.frame({&item});
    EXPECT_FALSE(world.contains(item.rigidBody));
}

// The capsule first in the item's colour, then the shell half transparent
// over it: the capsule's colour shows through the shell.
TEST_F(ItemTest, DrawShowsTheColouredCapsuleThroughTheBlendedShell)
{
    glm::mat4 placement = glm::scale(glm::mat4(1.0f), glm::vec3(4));
    Item item(placement, 1, 0, 0);
    item.setupCapsule();
    // Replaces the tilted, shifted placement with a centred one at half size, so that the middle
    // pixel sees the capsule and the rim sees the shell alone.
    item.capsuleTransform = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    look(glm::vec3(0, 0, 4), glm::vec3(0));
    clearFrame(glm::vec3(0));
    glUseProgram(shell->program);
    item.draw(otherShader->program);
    glUseProgram(0);
    test::saveArtifactPng("item", 800, 600);

    // Starts as GL_TRUE so that the check fails if the query writes nothing.
    GLboolean blending = GL_TRUE;
    glGetBooleanv(GL_BLEND, &blending);
    EXPECT_FALSE(blending) << "blending is switched off again";
    // The uniforms hold what the last draw left, which is the shell's: half transparent, white,
    // and at the item's own matrix. The white also shows that the capsule's red was reset before
    // the shell was drawn.
    EXPECT_EQ(test::uniformFloat(shell->program, "transparency"), 0.5f);
    EXPECT_EQ(test::uniformVec3(shell->program, "item_color"), glm::vec3(1));
    EXPECT_EQ(test::uniformMatrix(shell->program, "modelMatrix"), item.modelMatrix);
    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), glm::mat4(1.0f)) << "the argument is ignored";
    EXPECT_EQ(test::boundTexture(0), itemMesh->texture->id);

    const glm::ivec3 centre = pixel(400, 300);
    EXPECT_GT(centre.r, 100) << "the red capsule shows through";
    // The grey shell adds equally to red and green, the capsule only to red, so green has to stay
    // well below red.
    EXPECT_LT(centre.g, centre.r / 2 + 10);
    // An opaque shell would be at least 84 bright there.
    const glm::ivec3 rim = pixel(400, 300 + 130);
    // Half of at least 84 is at least 42, which leaves a margin above 30. Equal red and green
    // below show that no capsule reaches this pixel.
    EXPECT_GT(rim.g, 30) << "the grey shell alone, half transparent over black";
    EXPECT_LT(rim.g, 120);
    EXPECT_EQ(rim.r, rim.g);
    EXPECT_EQ(pixel(5, 5), glm::ivec3(0));
}

}  // namespace
}  // namespace zenthra::scene
