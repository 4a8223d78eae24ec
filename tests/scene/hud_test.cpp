/*
 * Checks that the HUD draws the mesh it is given at the identity and without a texture, whatever
 * state was there before.
 */
#include "scene/hud.h"

#include "render/mesh.h"
#include "render/shader.h"
#include "tests/support/scene_test.h"
#include "tests/support/uniform_readback.h"

namespace zenthra::scene {
namespace {

class HudTest : public test::SceneTest {};

TEST_F(HudTest, HudHoldsTheDotMeshAndDrawsItUntexturedAtTheIdentity)
{
    Mesh dot(writeModel("dot"), otherShader, texture, 0);
    HUD hud(&dot);
    EXPECT_EQ(hud.getMesh(), &dot);
    EXPECT_EQ(hud.getShader(), otherShader);
    EXPECT_EQ(hud.getTexture(), nullptr) << "the dots take no texture, though the mesh has one";
    EXPECT_EQ(hud.modelMatrix, glm::mat4(1.0f));
    hud.update(1.0);
    EXPECT_EQ(hud.modelMatrix, glm::mat4(1.0f));

    // The matrix starts with a value other than the identity, so the identity read back after the
    // draw must have been written by draw().
    test::setUniformMatrix(otherShader->program, "modelMatrix", glm::mat4(3.0f));
    // Texture unit 0 starts empty, so a texture bound by the draw would show up in the check
    // below.
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(otherShader->program);
    hud.draw(0);
    EXPECT_EQ(test::uniformMatrix(otherShader->program, "modelMatrix"), glm::mat4(1.0f));
    EXPECT_EQ(test::boundTexture(0), 0u);
    glUseProgram(0);
}

}  // namespace
}  // namespace zenthra::scene
