// The shadow cube kept between frames, against one drawn afresh each time.
#include <algorithm>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "app/game_loop.h"
#include "platform/key_codes.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "scene/scene.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"
#include "tests/support/level_play.h"
#include "tests/support/shadow_cube.h"

namespace zenthra::scene {
namespace {

class KeptShadowTest : public test::LevelPlay {
protected:
    // The cube as the pass drew it, then drawn again in full for the same
    // moment: the texels that differ, with the first of them.
    ::testing::AssertionResult matchesFullRedraw()
    {
        const std::vector<float> kept = test::readShadowCube(*shadowMap);
        shadowMap->kept.forget();
        ::scene->renderShadowMaps();
        const std::vector<float> full = test::readShadowCube(*shadowMap);
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < kept.size(); ++i) {
            if (kept[i] != full[i] && differing++ == 0)
                first = i;
        }
        if (differing == 0)
            return ::testing::AssertionSuccess();
        const size_t faceTexels = static_cast<size_t>(shadowMap->mapWidth) * shadowMap->mapHeight;
        const size_t inFace = first % faceTexels;
        return ::testing::AssertionFailure()
               << differing << " texels differ; the first on face " << first / faceTexels << " at ("
               << inFace % shadowMap->mapWidth << ", " << inFace / shadowMap->mapWidth << "): kept " << kept[first]
               << ", drawn afresh " << full[first];
    }

    static long redrawnTexels()
    {
        long texels = 0;
        for (const auto& faceAreas : shadowMap->kept.areas)
            for (const KeptShadowCube::Area& area : faceAreas)
                texels += static_cast<long>(area.rect.x1 - area.rect.x0) * (area.rect.y1 - area.rect.y0);
        return texels;
    }

    Enemy* anyEnemy()
    {
        for (SceneObject* object : ::scene->objects)
            if (auto* enemy = dynamic_cast<Enemy*>(object))
                return enemy;
        return nullptr;
    }
};

TEST_F(KeptShadowTest, KeptCubeEqualsAFullRedrawWhileTheEnemiesPatrol)
{
    const long wholeCube = 6L * shadowMap->mapWidth * shadowMap->mapHeight;
    std::vector<float> before = test::readShadowCube(*shadowMap);
    for (int round = 0; round < 6; ++round) {
        frames(20);
        ASSERT_FALSE(shadowMap->kept.redrawAll) << "round " << round;
        const long redrawn = redrawnTexels();
        EXPECT_GT(redrawn, 0) << "round " << round;
        EXPECT_LT(redrawn, wholeCube / 2) << "round " << round;
        const std::vector<float> now = test::readShadowCube(*shadowMap);
        EXPECT_NE(now, before) << "the enemies' shadows moved, round " << round;
        before = now;
        EXPECT_TRUE(matchesFullRedraw()) << "round " << round;
    }
}

TEST_F(KeptShadowTest, RemovedEnemyRedrawsTheWholeCube)
{
    frames(10);
    Enemy* enemy = anyEnemy();
    ASSERT_NE(enemy, nullptr);
    enemy->removeFlag = true;
    frames();
    EXPECT_TRUE(shadowMap->kept.redrawAll);
    EXPECT_TRUE(matchesFullRedraw());
    frames(10);
    EXPECT_FALSE(shadowMap->kept.redrawAll);
    EXPECT_TRUE(matchesFullRedraw());
}

// Wireframe mode leaves the cube alone while the enemies go on moving; the
// first pass after it must still bring every one of them up to date.
TEST_F(KeptShadowTest, FirstPassAfterWireframeModeCatchesUp)
{
    frames(5);
    ::scene->wireframeMode = true;
    frames(30);
    ::scene->wireframeMode = false;
    frames();
    EXPECT_FALSE(shadowMap->kept.redrawAll);
    EXPECT_TRUE(matchesFullRedraw());
}

// The still casters' depth copied back from their own layers is, texel for
// texel, what drawing them straight into the cube gives, as every full
// redraw did before the copy: only the enemies' shadows come from the
// layer program.
TEST_F(KeptShadowTest, RestoredStillDepthEqualsTheStillCastersDrawnStraightIntoTheCube)
{
    ASSERT_NE(shadowMap->stillDepth, 0u) << "the driver lets a vertex shader choose the layer and copies textures";
    frames(10);
    shadowMap->kept.forget();
    ::scene->renderShadowMaps();
    const std::vector<float> restored = test::readShadowCube(*shadowMap);
    const GLuint still = shadowMap->stillDepth;
    shadowMap->stillDepth = 0;
    shadowMap->kept.forget();
    ::scene->renderShadowMaps();
    const std::vector<float> drawn = test::readShadowCube(*shadowMap);
    shadowMap->stillDepth = still;
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        differing += restored[i] != drawn[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 1.0f), static_cast<std::ptrdiff_t>(drawn.size()));
}

// A block that moves is a still caster no more: its old place must leave
// the still casters' own depth too, so the cube starts afresh.
TEST_F(KeptShadowTest, AMovedBlockRedrawsTheWholeCube)
{
    frames(10);
    Cube* block = nullptr;
    for (SceneObject* object : ::scene->objects)
        if (!block)
            block = dynamic_cast<Cube*>(object);
    ASSERT_NE(block, nullptr);
    btTransform moved = block->getRigidBody()->getWorldTransform();
    moved.setOrigin(moved.getOrigin() + btVector3(0.0f, 0.75f, 0.0f));
    block->getRigidBody()->setWorldTransform(moved);
    block->getRigidBody()->getMotionState()->setWorldTransform(moved);
    frames();
    EXPECT_TRUE(shadowMap->kept.redrawAll);
    EXPECT_TRUE(matchesFullRedraw());
    frames(10);
    EXPECT_FALSE(shadowMap->kept.redrawAll);
    EXPECT_TRUE(matchesFullRedraw());
}

// At a smaller render scale the faces are as wide as the 3D view; each
// change of size starts the cube afresh, and the kept cube then goes on
// matching a full redraw at that size.
TEST_F(KeptShadowTest, FacesFollowTheRenderWidthAndStartAfreshWhenItChanges)
{
    using app::RenderScaleController;
    frames(5);
    const int full = shadowMap->mapWidth;
    for (const float scale : {0.5f, 0.75f, 1.0f}) {
        app::renderScaleControl = RenderScaleController::fixedAt(scale);
        frames();
        EXPECT_EQ(shadowMap->mapWidth, static_cast<int>(static_cast<float>(full) * scale)) << scale;
        EXPECT_EQ(shadowMap->mapHeight, shadowMap->mapWidth) << scale;
        EXPECT_TRUE(shadowMap->kept.redrawAll) << scale;
        GLint allocated = 0;
        glBindTexture(GL_TEXTURE_CUBE_MAP, shadowMap->depthCubeMap);
        glGetTexLevelParameteriv(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, 0, GL_TEXTURE_WIDTH, &allocated);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        EXPECT_EQ(allocated, shadowMap->mapWidth) << scale;
        frames(10);
        EXPECT_FALSE(shadowMap->kept.redrawAll) << scale;
        EXPECT_TRUE(matchesFullRedraw()) << scale;
    }
}

}  // namespace
}  // namespace zenthra::scene
