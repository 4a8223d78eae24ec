#pragma once

struct Shader;
struct Texture;

namespace zenthra {
class Camera;
}  // namespace zenthra

namespace zenthra::scene {
class Gun;
class Mesh;
class Scene;
struct ShadowMap;
}  // namespace zenthra::scene

// The level: every long-lived asset and object, created by buildLevel in a
// fixed order and reached through these globals. The program owns them all;
// releaseLevel frees them in an order that respects who uses whom.
// Like every global the game's parts share, they live outside the zenthra
// namespace, whose `scene` names the scene classes' namespace.
extern zenthra::scene::Scene* scene;
extern zenthra::Camera* camera;
extern zenthra::scene::Gun* gun;
extern zenthra::scene::ShadowMap* shadowMap;

extern Texture* floorTexture;
extern Texture* ceilingTexture;
extern Texture* wallTexture;
extern Texture* hullTexture;
extern Texture* lightTexture;
extern Texture* enemyBodyTexture;
extern Texture* enemyEyesTexture;
extern Texture* wall4Texture;
extern Texture* lavaTexture;
extern Texture* doorTexture;
extern Texture* gunWhiteTexture;
extern Texture* gunRedTexture;
extern Texture* gunBlueTexture;
extern Texture* gunGreenTexture;
extern Texture* gunMeshTexture;
extern Texture* gunNormalMap;
extern Texture* enemyNormalMap;
extern Texture* duckTexture;

extern Shader* blinnPhongShader;
extern Shader* lightShader;
extern Shader* gunShader;
extern Shader* hudShader;
extern Shader* itemShader;
extern Shader* toonShader;
extern Shader* enemyShader;

extern zenthra::scene::Mesh* enemyMesh5;
extern zenthra::scene::Mesh* enemyMesh2;
extern zenthra::scene::Mesh* enemyMesh4;
extern zenthra::scene::Mesh* enemyMesh1;
extern zenthra::scene::Mesh* enemyMesh6;
extern zenthra::scene::Mesh* enemyMesh7;
extern zenthra::scene::Mesh* duckMesh;
extern zenthra::scene::Mesh* hudMesh;
extern zenthra::scene::Mesh* ammunitionMesh;
extern zenthra::scene::Mesh* gunMesh;
extern zenthra::scene::Mesh* itemMesh;
extern zenthra::scene::Mesh* itemCapsuleMesh;

// Creates the level in its fixed order: OpenGL state, input state, physics
// world, scene, player, shadow map, assets and every object.
void buildLevel();

// Releases what buildLevel created.
void releaseLevel();
