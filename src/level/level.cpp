/*
 * Turns constant tables of planes, blocks and enemies into objects of one global scene, and loads
 * the textures, programs and meshes they are drawn with. Steps pass results on through shared
 * global pointers, so the order in buildLevel carries the dependencies: world, scene, textures and
 * programs, solid objects, meshes, then the objects that use meshes. rebuildLevel repeats the
 * object steps on the assets already loaded, and releaseLevel takes everything down.
 * releaseObjects deletes what hangs on the scene, along with the camera; the gun, the shadow map
 * and the assets are released through their own globals.
 */
#include "level/level.h"

#include <glm/gtc/matrix_transform.hpp>

#include "asset_files.h"
#include "physics/physics_world.h"
#include "platform/screen_size.h"
#include "platform/window.h"
#include "render/mesh.h"
#include "render/model_library.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/camera.h"
#include "scene/cube.h"
#include "scene/door.h"
#include "scene/enemy.h"
#include "scene/game_colors.h"
#include "scene/gun.h"
#include "scene/hud.h"
#include "scene/item.h"
#include "scene/plane.h"
#include "scene/point_light.h"
#include "scene/scene.h"
#include "scene/shadow_map.h"
#include "scene/shared_globals.h"

namespace zenthra::level {

using namespace scene;
using physics::createPhysicsWorld;
using physics::destroyPhysicsWorld;
using platform::screenHeight;
using platform::screenWidth;
using render::destroyShader;
using render::destroyTexture;
using render::modelLibrary;
using render::Shader;
using render::Texture;

namespace {

struct PlaneRow {
    glm::vec3 position;
    glm::vec3 normal;
    // The address of the global pointer, not its value: the table is set up before loadTextures
    // runs, and the address stays good when a later level loads new textures.
    Texture** texture;
};

// Floors, ceilings and outer walls: 20 x 20 quads on infinite planes.
const PlaneRow kPlanes[] = {
    {{0, -5, 0}, {0, 1, 0}, &floorTexture},     {{0, -5, 20}, {0, 1, 0}, &floorTexture},
    {{-20, -5, 0}, {0, 1, 0}, &floorTexture},   {{-20, -5, 20}, {0, 1, 0}, &floorTexture},
    {{0, 5, 0}, {0, -1, 0}, &ceilingTexture},   {{0, 5, 20}, {0, -1, 0}, &ceilingTexture},
    {{-20, 5, 0}, {0, -1, 0}, &ceilingTexture}, {{-20, 5, 20}, {0, -1, 0}, &ceilingTexture},
    {{0, 0, -10}, {0, 0, 1}, &wallTexture},     {{-20, 0, -10}, {0, 0, 1}, &wallTexture},
    {{0, 0, 20}, {0, 0, -1}, &wallTexture},     {{-20, 0, 20}, {0, 0, -1}, &wallTexture},
    {{10, 0, 0}, {-1, 0, 0}, &wallTexture},     {{10, 0, 20}, {-1, 0, 0}, &wallTexture},
    {{-30, 0, 0}, {1, 0, 0}, &wallTexture},     {{-30, 0, 20}, {1, 0, 0}, &wallTexture},
};

// Toon picks another shader and another scene list; Colorable and Lava are ordinary blocks with
// one flag set; Plain sets neither flag.
enum class BlockKind { Plain, Toon, Colorable, Lava };

struct BlockRow {
    glm::vec3 position;
    glm::vec3 size;
    BlockKind kind;
    Texture** texture;
};

// Inner walls, platforms, the toon stepping blocks and the lava pool.
const BlockRow kBlocks[] = {
    {{5, -2, -1}, {10, 1, 18}, BlockKind::Plain, &floorTexture},
    {{-5, 0, -2.5f}, {10, 10, 15}, BlockKind::Colorable, &wall4Texture},
    {{7.5f, 1.75f, 12}, {5, 6.5f, 8}, BlockKind::Plain, &wallTexture},
    {{6, 1.75f, 18}, {8, 6.5f, 4}, BlockKind::Plain, &wallTexture},
    {{-2, -1, 12.5f}, {15, 1, 15}, BlockKind::Plain, &floorTexture},
    {{1.5f, 0.01f, 9.5f}, {3, 1, 3}, BlockKind::Toon, &hullTexture},
    {{2, 1.25f, 14}, {2, 1, 2}, BlockKind::Toon, &hullTexture},
    {{0.49f, 2.5f, 18.49f}, {3, 1, 3}, BlockKind::Toon, &hullTexture},
    {{-10, 0, 8.5f}, {2, 10, 7}, BlockKind::Plain, &wallTexture},
    {{-14.75f, 0, 17}, {10.5f, 10, 6}, BlockKind::Plain, &wallTexture},
    {{-14.25f, -3, 12.5f}, {9.5f, 5, 3}, BlockKind::Plain, &floorTexture},
    {{-15, 0.25f, 8}, {2, 1, 2}, BlockKind::Toon, &hullTexture},
    {{-11.7f, 0.25f, 6.5f}, {1, 1, 2}, BlockKind::Toon, &hullTexture},
    {{-17, -0.25f, 4}, {2, 1, 1}, BlockKind::Toon, &hullTexture},
    {{-15, 0.75f, 1.5f}, {1, 1, 1}, BlockKind::Toon, &hullTexture},
    {{-13, -0.25f, -1}, {1, 1, 1.5f}, BlockKind::Toon, &hullTexture},
    {{-11, 0.25f, -3}, {1.5f, 1, 1}, BlockKind::Toon, &hullTexture},
    {{-17, -0.25f, -4}, {1, 1, 1.5f}, BlockKind::Toon, &hullTexture},
    {{-12.5f, 0.25f, -7}, {1, 1, 1}, BlockKind::Toon, &hullTexture},
    {{-20, 0, -8.5f}, {6, 1, 3}, BlockKind::Toon, &hullTexture},
    {{-14.5f, -4.5f, 0.5f}, {9, 1, 21}, BlockKind::Lava, &lavaTexture},
    {{-19.5f, -2.75f, 1.75f}, {1, 4.5f, 24.5f}, BlockKind::Plain, &wallTexture},
    {{-19.5f, 2.25f, 3.5f}, {1, 5.5f, 23}, BlockKind::Plain, &wallTexture},
    {{-20.5f, 4, -9}, {1, 3, 2}, BlockKind::Plain, &wallTexture},
};

struct EnemyRow {
    glm::vec3 position;
    glm::vec3 color;
    glm::vec3 walkDirection;
};

const EnemyRow kEnemies[] = {
    {{4, 3, 0}, kGreen, {1, 0, 0}},      {{-12, 1.5f, 4.5f}, kGreen, {1, 0, 0}}, {{-15, 1.5f, 0}, kRed, {1, 0, 0}},
    {{-7, 0.6f, 10}, kRed, {0, 0, 1}},   {{8, 0.1f, 2}, kBlue, {0, 0, 1}},       {{3, 0.1f, 2}, kBlue, {1, 0, 0}},
    {{-5, 0.6f, 13}, kGreen, {1, 0, 0}},
};

// Needs a current OpenGL context. rebuildLevel does not call it, so a new game in the same process
// relies on this state still being in place.
void setUpOpenGlState()
{
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glViewport(0, 0, screenWidth, screenHeight);
}

// Files loaded twice give two independent textures, as the level expects.
void loadTextures()
{
    floorTexture = new Texture(assets::kWall9Texture, 0);
    ceilingTexture = new Texture(assets::kWall9Texture, 0);
    wallTexture = new Texture(assets::kWall6Texture, 0);
    hullTexture = new Texture(assets::kHull08Texture, 0);
    lightTexture = new Texture(assets::kLightTexture, 0);
    enemyBodyTexture = new Texture(assets::kLightTexture, 0);
    enemyEyesTexture = new Texture(assets::kEveEyesTexture, 0);
    wall4Texture = new Texture(assets::kWall4Texture, 0);
    lavaTexture = new Texture(assets::kLavaTexture, 0);
    doorTexture = new Texture(assets::kDoorTexture, 0);
    gunWhiteTexture = new Texture(assets::kGunWhiteTexture, 0);
    gunRedTexture = new Texture(assets::kGunRedTexture, 0);
    gunBlueTexture = new Texture(assets::kGunBlueTexture, 0);
    gunGreenTexture = new Texture(assets::kGunGreenTexture, 0);
    gunMeshTexture = new Texture(assets::kGunWhiteTexture, 0);
    gunNormalMap = new Texture(assets::kCylinderNormalMap, 1);
    enemyNormalMap = new Texture(assets::kNormalMap, 1);
    duckTexture = new Texture(assets::kDuckTexture, 0);
}

// Runs before addBlocks and loadMeshes, which pass on the values these pointers have at that
// moment. A program added here also needs a place in releaseLevel's list.
void loadShaders()
{
    blinnPhongShader = new Shader("Zenthra/Shader/blinnPhong.vert", "Zenthra/Shader/blinnPhong.frag");
    lightShader = new Shader("Zenthra/Shader/lightShader.vert", "Zenthra/Shader/lightShader.frag");
    gunShader = new Shader("Zenthra/Shader/gunShader.vert", "Zenthra/Shader/gunShader.frag");
    hudShader = new Shader("Zenthra/Shader/HUD.vert", "Zenthra/Shader/HUD.frag");
    itemShader = new Shader("Zenthra/Shader/itemShader.vert", "Zenthra/Shader/itemShader.frag");
    toonShader = new Shader("Zenthra/Shader/toon2.vert", "Zenthra/Shader/toon2.frag");
    enemyShader = new Shader("Zenthra/Shader/enemyShader.vert", "Zenthra/Shader/enemyShader.frag");
}

// Reads each texture through its row at call time, so loadTextures must have run. On a rebuild the
// same textures are still there.
void addPlanes()
{
    for (const PlaneRow& row : kPlanes) {
        const glm::vec3& n = row.normal;
        const glm::vec3& p = row.position;
        ::scene->addObject(new Plane(n.x, n.y, n.z, *row.texture, p.x, p.y, p.z));
    }
}

void addBlocks()
{
    for (const BlockRow& row : kBlocks) {
        // Decides both the shader and the list, so the two cannot disagree: a hullTexture row of
        // kind Toon gets toonShader and goes to addToonObject, while the lava row gets
        // blinnPhongShader, isLava and addObject.
        const bool toon = row.kind == BlockKind::Toon;
        const glm::vec3& p = row.position;
        const glm::vec3& s = row.size;
        auto* block = new Cube(p.x, p.y, p.z, 0.0f, toon ? toonShader : blinnPhongShader, *row.texture, s.x, s.y, s.z);
        block->colorable = row.kind == BlockKind::Colorable;
        block->isLava = row.kind == BlockKind::Lava;
        if (toon)
            ::scene->addToonObject(block);
        else
            ::scene->addObject(block);
    }
}

// A model file used by several meshes is imported once, for all of them.
void loadMeshes()
{
    const char* eve = assets::kEveModel;
    enemyMesh5 = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 5);
    enemyMesh2 = new Mesh(eve, blinnPhongShader, enemyEyesTexture, 2);
    enemyMesh4 = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 4);
    enemyMesh1 = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 1);
    enemyMesh6 = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 6);
    enemyMesh7 = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 7);
    // The detailed duck has a model file of its own, while enemyLowDuckMesh comes from the enemy's
    // file; both take the same shader and texture.
    duckMesh = new Mesh(assets::kDuckModel, enemyShader, duckTexture, 0);
    enemyLowBodyMesh = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 8);
    enemyLowHeadMesh = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 9);
    enemyLowEyesMesh = new Mesh(eve, blinnPhongShader, enemyEyesTexture, 10);
    enemyLowDuckMesh = new Mesh(eve, enemyShader, duckTexture, 11);
    enemyLowSpinningMesh = new Mesh(eve, blinnPhongShader, enemyBodyTexture, 12);
    hudMesh = new Mesh(assets::kSphereModel, hudShader, lightTexture, 0);
    ammunitionMesh = new Mesh(assets::kSphereModel, blinnPhongShader, lightTexture, 0);
    // Starts with gunMeshTexture, but the texture can change during play; rebuildLevel puts this
    // one back because the mesh outlives the game.
    gunMesh = new Mesh(assets::kGunModel, gunShader, gunMeshTexture, 0);
    itemMesh = new Mesh(assets::kSphereModel, itemShader, ceilingTexture, 0);
    itemCapsuleMesh = new Mesh(assets::kCapsuleModel, itemShader, lightTexture, 0);
}

// Places an item by translation alone and hands it to the scene, through whose items list
// releaseObjects later deletes it.
void addItem(glm::vec3 position, glm::vec3 color)
{
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), position);
    auto* item = new Item(placement, color.r, color.g, color.b);
    item->setupCapsule();
    ::scene->addItem(item);
}

// Works in two passes: all seven enemies are made and fully set up before the first enters the
// scene, and they enter in table order. The local vector only carries the pointers across.
void addEnemies()
{
    std::vector<Enemy*> enemies;
    for (const EnemyRow& row : kEnemies) {
        auto* enemy = new Enemy(row.position);
        // Every enemy gets the same mesh pointers. The globals keep ownership, so enemies can be
        // deleted one by one while rebuildLevel goes on using the meshes.
        enemy->setMeshes(enemyMesh2, enemyMesh4, enemyMesh1, enemyMesh6, enemyMesh7, duckMesh);
        enemy->setLowDetail(
            {enemyLowBodyMesh, enemyLowHeadMesh, enemyLowEyesMesh, enemyLowDuckMesh, enemyLowSpinningMesh});
        enemy->color = row.color;
        enemy->walkDirection = row.walkDirection;
        enemies.push_back(enemy);
    }
    for (Enemy* enemy : enemies)
        ::scene->addObject(enemy);
}

void addGun()
{
    // GLM multiplies on the right, so a vertex is rotated first, then scaled, then moved, and the
    // offset is not shrunk by the scale. The point (0, 100, 0) stays put in the turn about y,
    // shrinks to (0, 0.2, 0) and lands at (0.09, 0.15, -0.18).
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(0.09f, -0.05f, -0.18f));
    placement = glm::scale(placement, glm::vec3(0.002f));
    placement = glm::rotate(placement, glm::radians(190.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The global stays the owner: releaseObjects leaves the gun alone, and rebuildLevel and
    // releaseLevel delete it through this pointer.
    gun = new Gun(placement);
    ::scene->setGun(gun);
}

void addLight()
{
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), glm::vec3(5.0f, 1.0f, -2.0f));
    ::scene->addLight(new PointLight(placement));
}

// Takes the pointer by reference so that the caller's own variable becomes null. Deleting null
// does nothing, so a second call on the same pointer is harmless.
template <typename T>
void deleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// The objects go first: their bodies leave the world and their buffers the
// context while both still exist.
void releaseObjects()
{
    // An object may stand in only one of these lists, and once; otherwise it would be deleted
    // twice.
    for (auto* list : {&::scene->objects, &::scene->projectiles, &::scene->items, &::scene->toonObjects}) {
        for (SceneObject* object : *list)
            delete object;
        // rebuildLevel keeps the Scene and fills these same lists again, so no deleted pointer may
        // stay behind.
        list->clear();
    }
    for (PointLight* light : ::scene->lights)
        delete light;
    ::scene->lights.clear();
    // The HUD object goes but hudMesh stays, ready for the HUD that addMeshObjects makes next.
    deleteAndClear(::scene->hud);
    deleteAndClear(camera);
}

// Shared by buildLevel and rebuildLevel, so every game starts from the same spot.
Camera* newPlayer() { return new Camera(glm::vec3(5.0f, 0.0f, -5.0f)); }

ShadowMap* newShadowMap()
{
    auto* map = new ShadowMap("Zenthra/Shader/shadowMapping.vert", "Zenthra/Shader/shadowMapping.frag",
                              "Zenthra/Shader/shadowMapping.geom");
    // This second program shares the fragment shader with the first but names no geometry shader.
    map->offerLayerProgram("Zenthra/Shader/shadowLayer.vert", "Zenthra/Shader/shadowMapping.frag");
    return map;
}

// Needs textures and programs but no mesh global, which is why buildLevel can run it ahead of
// loadMeshes.
void addSolidObjects()
{
    addPlanes();
    addBlocks();
    ::scene->addObject(new Door(-21.0f, 1.5f, -9.0f, 2.0f, 2.0f, 2.0f));
}

// What needs the meshes: the pickups, the HUD, the enemies, the gun, the light.
void addMeshObjects()
{
    addItem(glm::vec3(0.5f, 3.55f, 18.5f), kGreen);
    addItem(glm::vec3(-12.5f, 1.3f, -7.0f), kRed);
    ::scene->hud = new HUD(hudMesh);
    addEnemies();
    addGun();
    addLight();
}

}  // namespace

// May run twice for one level, once early by the caller and again from buildLevel, so start has to
// cope with a model it already knows.
void startModelChecks()
{
    for (const char* model : assets::kModelFiles)
        modelLibrary.start(model);
}

void buildLevel()
{
    startModelChecks();
    platform::captureMouseCursor();
    platform::setWindowTitle("ZENtHRA");
    setUpOpenGlState();
    // dynamicsWorld is null until this call, so it comes before anything that puts a body into the
    // world.
    createPhysicsWorld();
    ::scene = new Scene();
    camera = newPlayer();
    shadowMap = newShadowMap();
    // Textures and programs must both be loaded before addSolidObjects and loadMeshes, which would
    // otherwise hand on pointers not yet set.
    loadTextures();
    loadShaders();
    addSolidObjects();
    loadMeshes();
    addMeshObjects();
}

void rebuildLevel()
{
    releaseObjects();
    // From here until their replacements are made, gun, shadowMap and camera are null, so nothing
    // may draw or step the scene halfway through.
    deleteAndClear(gun);
    deleteAndClear(shadowMap);
    // leavingObjects can still name objects that releaseObjects has deleted. This call empties
    // that queue without touching them, so no physics step may come between the two.
    destroyPhysicsWorld();
    // Reset after the old enemies are deleted and before addMeshObjects makes new ones; otherwise
    // the last game's value would carry over.
    enemyCount = 0;
    ::scene->endScreenLines.clear();
    // The gun shows white, whatever colour the last game left it.
    gunMesh->setTexture(gunMeshTexture);
    // Also sets worldSteps back to 0, so the physics clock starts again with the new game.
    createPhysicsWorld();
    camera = newPlayer();
    shadowMap = newShadowMap();
    addSolidObjects();
    addMeshObjects();
}

void releaseLevel()
{
    // releaseObjects reads the scene's lists, so it is skipped when no level was built or it was
    // already released. The objects must go before the Scene that lists them.
    if (::scene) {
        releaseObjects();
        deleteAndClear(::scene);
    }
    // Loops over the addresses of the globals so that each one ends up null, and no later code
    // finds a stale pointer.
    for (Shader** shader :
         {&blinnPhongShader, &lightShader, &gunShader, &hudShader, &itemShader, &toonShader, &enemyShader}) {
        destroyShader(*shader);
        *shader = nullptr;
    }
    // Has to name every texture loadTextures creates; one left out would leak with each level
    // built and released.
    for (Texture** texture :
         {&wallTexture, &floorTexture, &lightTexture, &ceilingTexture, &enemyBodyTexture, &enemyEyesTexture,
          &gunRedTexture, &gunGreenTexture, &gunBlueTexture, &gunWhiteTexture, &hullTexture, &wall4Texture,
          &lavaTexture, &doorTexture, &gunMeshTexture, &gunNormalMap, &enemyNormalMap, &duckTexture}) {
        destroyTexture(*texture);
        *texture = nullptr;
    }
    // The meshes were given shaders and textures that are already gone by now, so a Mesh
    // destructor must not use either.
    for (Mesh** mesh : {&enemyMesh5, &enemyMesh2, &enemyMesh4, &enemyMesh1, &enemyMesh6, &enemyMesh7, &ammunitionMesh,
                        &hudMesh, &gunMesh, &duckMesh, &itemMesh, &itemCapsuleMesh, &enemyLowBodyMesh,
                        &enemyLowHeadMesh, &enemyLowEyesMesh, &enemyLowDuckMesh, &enemyLowSpinningMesh})
        deleteAndClear(*mesh);
    deleteAndClear(gun);
    deleteAndClear(shadowMap);
    // Comes after releaseObjects because the objects take their bodies out of a world that must
    // still exist.
    destroyPhysicsWorld();
    // Done here but not in rebuildLevel, which keeps its meshes and imports nothing.
    modelLibrary.clear();
    // The enemies are gone, killed or not.
    enemyCount = 0;
}

}  // namespace zenthra::level
