/*
 * Checks the built level against fixed expectations: how many objects each list holds and in what
 * order, where bodies start, and which textures and meshes were loaded. The tests read the global
 * scene, camera, gun and physics world that the session fixture must have ready, and themselves
 * send no input and run no frames. Positions come from the rigid bodies and are compared without
 * tolerance, so a body that had already moved would fail. A change to the level's contents or
 * their order has to be matched by the numbers here.
 */
#include <algorithm>
#include <set>

#include <btBulletDynamicsCommon.h>

#include "app/input.h"
#include "physics/bullet_convert.h"
#include "physics/physics_world.h"
#include "render/mesh.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/gun.h"
#include "scene/plane.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/shared_globals.h"
#include "tests/support/game_session.h"

namespace zenthra::scene {

using app::gunColor;
using physics::dynamicsWorld;
using physics::toGlm;
using render::Texture;

namespace {

using LevelTest = test::GameSession;

// Only for objects that are a PhysicalSceneObject: the cast's result is used without a check.
glm::vec3 bodyPosition(SceneObject* object)
{
    return toGlm(dynamic_cast<PhysicalSceneObject*>(object)->getRigidBody()->getWorldTransform().getOrigin());
}

TEST_F(LevelTest, HoldsEveryObjectInItsListInTableOrder)
{
    EXPECT_EQ(::scene->objects.size(), 36u);
    EXPECT_EQ(::scene->toonObjects.size(), 12u);
    EXPECT_EQ(::scene->items.size(), 2u);
    EXPECT_EQ(::scene->lights.size(), 1u);
    EXPECT_TRUE(::scene->projectiles.empty());
    EXPECT_EQ(enemyCount, 7);
    EXPECT_NE(::scene->hud, nullptr);
    EXPECT_EQ(::scene->gun, ::gun);

    // Copied into a vector so that each place in the list can be checked by its index.
    std::vector<SceneObject*> objects(::scene->objects.begin(), ::scene->objects.end());
    for (int i = 0; i < 16; ++i)
        EXPECT_NE(dynamic_cast<Plane*>(objects[i]), nullptr) << i;
    ASSERT_NE(dynamic_cast<Cube*>(objects[16]), nullptr);
    EXPECT_EQ(bodyPosition(objects[16]), glm::vec3(5, -2, -1));
    const glm::vec3 enemyStarts[] = {{4, 3, 0},    {-12, 1.5f, 4.5f}, {-15, 1.5f, 0}, {-7, 0.6f, 10},
                                     {8, 0.1f, 2}, {3, 0.1f, 2},      {-5, 0.6f, 13}};
    // The enemies close the list: the last one is at 29 + 6 = 35, the final index of 36 objects.
    for (int i = 0; i < 7; ++i) {
        auto* enemy = dynamic_cast<Enemy*>(objects[29 + i]);
        ASSERT_NE(enemy, nullptr) << i;
        EXPECT_EQ(bodyPosition(enemy), enemyStarts[i]) << i;
    }
    EXPECT_EQ(dynamic_cast<Enemy*>(objects[29])->color, kGreen);
    // Index 33 is the fifth enemy, 29 + 4, the one that starts at (8, 0.1, 2).
    EXPECT_EQ(dynamic_cast<Enemy*>(objects[33])->walkDirection, glm::vec3(0, 0, 1));
    EXPECT_EQ(::scene->lights.front()->getPosition(), glm::vec3(5, 1, -2));
}

TEST_F(LevelTest, HasOneColourableBlockAndOneLavaBlock)
{
    std::vector<glm::vec3> colorable, lava;
    // Either list may hold such a block, so both are searched; objects that are not cubes give a
    // null cast and are passed over.
    for (const auto* list : {&::scene->objects, &::scene->toonObjects}) {
        for (SceneObject* object : *list) {
            auto* cube = dynamic_cast<Cube*>(object);
            if (cube && cube->colorable)
                colorable.push_back(bodyPosition(cube));
            if (cube && cube->isLava)
                lava.push_back(bodyPosition(cube));
        }
    }
    // Comparing whole vectors checks the number as well as the place: a second colourable block
    // would make the vector longer and fail.
    EXPECT_EQ(colorable, std::vector<glm::vec3>{glm::vec3(-5, 0, -2.5f)});
    EXPECT_EQ(lava, std::vector<glm::vec3>{glm::vec3(-14.5f, -4.5f, 0.5f)});
}

TEST_F(LevelTest, PlayerStartsAtTheSpawnWithAWhiteGunAndIsInNoList)
{
    EXPECT_EQ(gunColor, kWhite);
    EXPECT_EQ(::gun->getTexture(), gunMeshTexture);
    EXPECT_EQ(bodyPosition(camera), glm::vec3(5, 0, -5));
    const btCollisionObjectArray& bodies = dynamicsWorld->getCollisionObjectArray();
    // Bullet's linear search returns the array's size when it finds nothing, so any other result
    // means the body is there.
    EXPECT_NE(bodies.findLinearSearch(camera->getRigidBody()), bodies.size()) << "the player's body is in the world";
    for (const auto* list : {&::scene->objects, &::scene->projectiles, &::scene->items, &::scene->toonObjects})
        EXPECT_EQ(std::count(list->begin(), list->end(), camera), 0);
}

TEST_F(LevelTest, FilesLoadedTwiceGiveDistinctTextures)
{
    // A set keeps equal ids once, so the 18 textures leave 18 ids only if no two share one.
    std::set<GLuint> ids;
    for (Texture* texture :
         {floorTexture, ceilingTexture, wallTexture, hullTexture, lightTexture, enemyBodyTexture, enemyEyesTexture,
          wall4Texture, lavaTexture, doorTexture, gunWhiteTexture, gunRedTexture, gunBlueTexture, gunGreenTexture,
          gunMeshTexture, gunNormalMap, enemyNormalMap, duckTexture})
        ids.insert(texture->id);
    EXPECT_EQ(ids.size(), 18u);
}

TEST_F(LevelTest, EveryModelImportedWithGeometry)
{
    for (Mesh* mesh : {enemyMesh5, enemyMesh2, enemyMesh4, enemyMesh1, enemyMesh6, enemyMesh7, duckMesh, hudMesh,
                       ammunitionMesh, gunMesh, itemMesh, itemCapsuleMesh})
        EXPECT_GT(mesh->indexCount, 0u);
}

}  // namespace
}  // namespace zenthra::scene
