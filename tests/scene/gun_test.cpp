/*
 * Checks that a gun takes its mesh, shader and textures from shared globals and keeps the
 * placement it is given. The fixture fills those globals before a Gun is built and clears them
 * afterwards. Setting a texture on the gun writes through to the shared mesh, while the normal map
 * stays the same.
 */
#include "scene/gun.h"

#include <glm/gtc/matrix_transform.hpp>

#include "render/mesh.h"
#include "scene/shared_globals.h"
#include "tests/support/scene_test.h"

namespace zenthra::scene {
namespace {

class GunTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        gunMeshTexture = makeCheckerTexture("white", glm::vec3(1), glm::vec3(0.8f));
        gunRedTexture = makeCheckerTexture("red", glm::vec3(1, 0, 0), glm::vec3(0.8f, 0, 0));
        gunNormalMap = makeCheckerTexture("normal", glm::vec3(0.5f, 0.5f, 1), glm::vec3(0.5f, 0.5f, 1));
        // The mesh is given the texture pointer here, so gunMeshTexture has to be set first.
        gunMesh = new Mesh(writeModel("gun"), shader, gunMeshTexture, 0);
    }
    void TearDown() override
    {
        // The mesh goes before the base fixture is torn down, and the globals are cleared so that
        // no later test meets a stale pointer.
        delete gunMesh;
        gunMesh = nullptr;
        gunMeshTexture = gunRedTexture = gunNormalMap = nullptr;
        SceneTest::TearDown();
    }
};

TEST_F(GunTest, ColourTextureLivesInTheSharedGunMesh)
{
    glm::mat4 placement = glm::rotate(
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.09f, -0.05f, -0.18f)), glm::vec3(0.002f)),
        glm::radians(190.0f), glm::vec3(0, 1, 0));
    Gun gun(placement);
    EXPECT_EQ(gun.modelMatrix, placement);
    EXPECT_EQ(gun.getMesh(), gunMesh);
    EXPECT_EQ(gun.getShader(), shader);
    EXPECT_EQ(gun.getTexture(), gunMeshTexture);
    EXPECT_EQ(gun.getNormalMap(), gunNormalMap);
    gun.setTexture(gunRedTexture);
    EXPECT_EQ(gun.getTexture(), gunRedTexture);
    // The texture is read back from the mesh itself: a colour set through one gun shows on
    // whatever else draws with gunMesh.
    EXPECT_EQ(gunMesh->getTexture(), gunRedTexture);
    EXPECT_EQ(gun.getNormalMap(), gunNormalMap) << "whatever colour is set";
    gun.update(0.5);
    EXPECT_EQ(gun.modelMatrix, placement);
    EXPECT_EQ(gun.color, glm::vec3(1));
}

}  // namespace
}  // namespace zenthra::scene
